#pragma once
// The cargo-insurance endorsement of one CT-e at its insurer: what is sent
// (the insurer's login and the CT-e's XML), the call and the answer read
// into a record.
#include <cstdint>
#include <string>

namespace U_AverbacaoSeguro {

enum TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

struct TEnvioAverbacao {
    bool utilizaWebService = false;
    std::string usuario, senha, codAtm, xmlCte, xmlCteCancel;
    int retorno = -1;  // 1 the insurer uses the web service, 0 it does not, -1 no insurance row
};

struct TXMLAverbacao {
    std::string XML;
    std::string NumDoc, SerieDoc, FilialDoc, CNPJEmissor, DataAverbacao, HoraAverbacao, ProtocoloAverbacao,
        CodigoErro, ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = trAverbado;
};

// The first insurance row of a normal CT-e insured by its issuer (4) whose
// endorsement is not cancelled, with its insurer's login.
TEnvioAverbacao carregarDadosAverbacao(double id_cte);
// The insurer's answer; one that is no XML or lacks its group raises.
TXMLAverbacao lerRetornoAverbacao(const std::string& answer);
// operacao 0 endorses the authorised XML, 1 the cancellation's. Transport
// errors and SOAP faults reach the caller.
TXMLAverbacao enviarAverbacaoCTe(uint8_t operacao, double idCTe);

}  // namespace U_AverbacaoSeguro
