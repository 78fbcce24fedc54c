// The NFC-e operations of a point-of-sale coupon on this screen: its own
// names and argument order over the bodies both manager screens share.
#include "fiscal/U_eDoc_Nativo.h"

void TF_eDoc_Nativo::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, TOrigemEnvio_Log Origem_Envio_log,
                                             double Sequencial_PDV) {
    TF_eDoc_Base::setarParametrosEDocNFCe(empresa, tipoConexao, Sequencial_PDV, Origem_Envio_log);
}

void TF_eDoc_Nativo::ResolverNFCe(const std::string& chave_Acesso, vcl::TRxDBRichEdit* mmFita, std::string& result,
                                  TTipoEnvioNFCe TipoEnvio, double id_cupom) {
    result = TF_eDoc_Base::ResolverNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
}

void TF_eDoc_Nativo::DescartarNFCe(const std::string& chave_Acesso, vcl::TRxDBRichEdit* mmFita,
                                   TTipoEnvioNFCe TipoEnvio, double id_cupom) {
    TF_eDoc_Base::DescartarNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
}

void TF_eDoc_Nativo::ConsultarStatusNFCe(vcl::TRxDBRichEdit* mmFita, TStatusNFCe& result) {
    result = TF_eDoc_Base::ConsultarStatusNFCe(mmFita);
}

void TF_eDoc_Nativo::ConsultarStatusNFe(vcl::TRxDBRichEdit* mmFita, TStatusNFCe& result) {
    result = TF_eDoc_Base::ConsultarStatusNFe(mmFita);
}

void TF_eDoc_Nativo::ValidarStatusNFCe(const std::string& retorno, TStatusNFCe& result) {
    result = TF_eDoc_Base::ValidarStatusNFCe(retorno);
}

void TF_eDoc_Nativo::ConsultarNFCe(const std::string& chave_Acesso, vcl::TRxDBRichEdit* mmFita,
                                   U_KORVA::TRetornoManager& result, TTipoEnvioNFCe TipoEnvio, double id_Cupom) {
    result = TF_eDoc_Base::ConsultarNFCe(id_Cupom, chave_Acesso, mmFita, TipoEnvio);
}

void TF_eDoc_Nativo::CancelarNFCe(const std::string& chave_Acesso, const std::string& Justificativa,
                                  TTipoEnvioNFCe TipoEnvio, const std::string& UserName, vcl::TRxDBRichEdit* mmFita,
                                  double id_Cupom) {
    TF_eDoc_Base::CancelarNFCe(id_Cupom, chave_Acesso, Justificativa, mmFita, UserName, TipoEnvio);
}

void TF_eDoc_Nativo::InutilizarNFCe(const std::string& Serie, const std::string& NotaIni,
                                    U_KORVA::TRetornoManager& result, TTipoEnvioNFCe TipoEnvio, bool MostrarExcecao,
                                    const std::string& motivo, const std::string& NotaFin) {
    result = TF_eDoc_Base::InutilizarNFCe(Serie, NotaIni, NotaFin, motivo, MostrarExcecao, TipoEnvio);
}

void TF_eDoc_Nativo::ImprimirNFe_NFCeManagerEdoc(const std::string& id_cupom, const std::string& chave_acesso,
                                                 std::string& result, const std::string& TipoImpressao,
                                                 TTipoEnvioNFCe TipoEnvio) {
    result = TF_eDoc_Base::ImprimirNFe_NFCeManagerEdoc(id_cupom, chave_acesso, TipoEnvio, TipoImpressao);
}

void TF_eDoc_Nativo::EnviarEmailNFCe(const std::string& Emails, const std::string& Chave_Acesso,
                                     TTipoEnvioNFCe TipoEnvio, vcl::TRxDBRichEdit* mmFita, double idCupom) {
    TF_eDoc_Base::EnviarEmailNFCe(idCupom, Emails, Chave_Acesso, mmFita, TipoEnvio);
}

void TF_eDoc_Nativo::RecuperarXMLNFCe(const std::string& chave_acesso, vcl::TRxDBRichEdit* mmFita,
                                      TTipoEnvioNFCe TipoEnvio, double id_Cupom) {
    TF_eDoc_Base::RecuperarXMLNFCe(chave_acesso, mmFita, id_Cupom, TipoEnvio);
}

bool TF_eDoc_Nativo::RetornaEmpresaModeloMDFe(double& CodigoEmpresa, std::string& Modelo, double IdMDFe) {
    return consultarEmpresaModeloMDFe(IdMDFe, CodigoEmpresa, Modelo);
}
