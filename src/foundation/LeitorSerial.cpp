#include "foundation/LeitorSerial.h"

#include <string>

#include "cport/CPort.h"
#include "db/DataSet.h"
#include "db/Fields.h"
#include "rtl/Strings.h"

namespace foundation {

void AplicaParametrosLeitor(cport::TComPort& porta, db::TDataSet& linha) {
    auto texto = [&](const char* c) { return rtl::Trim(linha.FieldByName(c).AsString()); };
    auto numero = [&](const char* c) {
        const db::TField& f = linha.FieldByName(c);
        return f.IsNull() ? 0.0 : f.AsFloat();
    };
    // The station's port as it stands: a blank one fails to open rather than
    // reaching whatever device the port last named.
    porta.Port = texto("PORTA_LEITOR");
    const int bauds = int(numero("BITS_SEGUNDOS_LEITOR"));
    for (int b : {2400, 4800, 9600, 14400, 19200, 38400})
        if (bauds == b) porta.BaudRate = cport::IntToBaudRate(b);
    switch (int(numero("BITS_DADOS_LEITOR"))) {
        case 5: porta.DataBits = cport::dbFive; break;
        case 6: porta.DataBits = cport::dbSix; break;
        case 7: porta.DataBits = cport::dbSeven; break;
        case 8: porta.DataBits = cport::dbEight; break;
        default: break;
    }
    const double parada = numero("BITS_PARADA_LEITOR");
    porta.StopBits = parada == 1 ? cport::sbOneStopBit : parada == 1.5 ? cport::sbOne5StopBits : cport::sbTwoStopBits;
    const std::string paridade = texto("PARIDADE_LEITOR");
    porta.Parity.Bits = paridade == "Nenhum" ? cport::prNone
                        : paridade == "Par"   ? cport::prEven
                        : paridade == "Ímpar" ? cport::prOdd
                        : paridade == "Marca" ? cport::prMark
                                              : cport::prSpace;
    const std::string fluxo = texto("CONTROLE_FLUXO_LEITOR");
    if (fluxo == "Nenhum") porta.FlowControl.SetFlowControl(cport::fcNone);
    if (fluxo == "Hardware") porta.FlowControl.SetFlowControl(cport::fcHardware);
    if (fluxo == "Software") porta.FlowControl.SetFlowControl(cport::fcSoftware);
}

}  // namespace foundation
