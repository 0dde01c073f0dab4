// A library with a thread-local block of 16 bytes, loaded at run time by dynamic_tls_probe.
extern "C" {
thread_local long nwProbeBlock[2];
long* NwProbeBlock() { return nwProbeBlock; }
}
