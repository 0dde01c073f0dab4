# nightwood: `make play` sets up, builds and starts the game; `make test` sets up, builds and
# runs every test. Both install the Debian packages they need first (scripts/setup).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup build play test sanitize fuzz bench check clean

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

# Every reader of files and scripts under libFuzzer with the address and undefined-behaviour
# sanitizers (clang), each FUZZ_SECONDS from a seed corpus of the game's own files; the corpus
# grows in $(BUILD)-fuzz/corpus between runs (fuzz/README.md).
FUZZ_SECONDS ?= 600
FUZZ_RUNS ?=
FUZZ_PARALLEL ?= 1
fuzz: setup
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DNW_FUZZ=ON -DNW_BUILD_TESTS=OFF -DNW_BUILD_BENCH=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) fuzz/run_fuzzers.sh $(BUILD)-fuzz

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true
	@bench/bench_render.sh $(BUILD)
	@bench/bench_hunt.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz
