#pragma once
// The serial readers of the workstation (cheques, bar codes) keep their port
// settings in the station's peripherals row: what a row gives is applied
// the same way for every reader; each reader keeps its own defaults.

namespace cport {
class TComPort;
}
namespace db {
class TDataSet;
}

namespace foundation {

// The row's port, rate, data bits, stop bits, parity and flow control onto
// the port: the port name as the row holds it, blank too; a rate or
// data-bit count outside the known ones and an unknown flow control keep
// what the port had; stop bits 1, 1.5, else two; parity "Nenhum", "Par",
// "Ímpar", "Marca", else space.
void AplicaParametrosLeitor(cport::TComPort& porta, db::TDataSet& linha);

}  // namespace foundation
