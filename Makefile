# nightwood: `make play` sets up, builds and starts the game; `make test` sets up, builds and
# runs every test. Both install the Debian packages they need first (scripts/setup).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup build play test sanitize bench check clean

setup:
	@scripts/setup

build: setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/nightwood

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

check: build
	$(BUILD)/nightwood --check

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	cmake -S . -B $(BUILD)-sanitize -G Ninja -DNW_SANITIZE=ON -DNW_WERROR=ON -DNW_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  ctest --test-dir $(BUILD)-sanitize -j $(JOBS) --output-on-failure

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true
	@bench/bench_render.sh $(BUILD)
	@bench/bench_forest.sh $(BUILD)
	@bench/bench_hunt.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize
