// The shared library the host ERP loads. Its exported entry points are
// declared with C linkage next to the code that implements them; this unit
// only gives the library a translation unit of its own.
namespace faturamento_module {}
