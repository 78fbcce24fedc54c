// The re-send of a point-of-sale coupon: what the server knows of the
// coupon's key decides whether it is brought in line, resolved or sent
// again; and the offline-resolve flag after a pending document's resolve.
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"

void TF_eDoc_Base::TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom) {
    const std::string r = rtl::UpperCase(retorno);
    if (r.find("DATA-HORA DE EMISSAO ATRASADA") == std::string::npos &&
        r.find(rtl::UpperCase("EspdManNFCeStandByException")) == std::string::npos)
        return;
    db::TQuery q;
    q.SetDatabaseName(ConexaoCupom().DatabaseName());
    q.SQL().Add("update korva_pdv.cupom set resolver_contingencia_offline = 0 where resolver_contingencia_offline = 1 "
                "and id_Cupom = :id_Cupom");
    q.ParamByName("id_Cupom").SetAsFloat(idCupom);
    q.ExecSQL();
}

bool TF_eDoc_Base::ReenviarNFCe(double idCupom, vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                           const std::string& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente) {
    db::TQuery& cupom = abrirQ_NFCe(idCupom);
    const std::string chave = cupom.FieldByName("CHAVE_ACESSO").AsString();
    if (chave.empty()) return false;
    // The coupon as it stood before anything below changed it.
    const std::string situacao = cupom.FieldByName("SITUACAO").AsString();
    const std::string ignorado = cupom.FieldByName("SITUACAO_CUPOM_IGNORADO").AsString();
    auto log = [&](const std::string& linha) { RegistrarLogNFCe(linha, mmFita, idCupom); };

    U_KORVA::TRetornoManager retorno;
    consultarNFCeManager(chave, TipoEnvio, retorno, idCupom);
    const std::string servidor = retorno.situacao;
    if (servidor == "A") {
        if (situacao != "A") {
            log("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.");
            setarCupomAutorizado(retorno);
            log("Atualização realizada!");
            log(retorno.descricaoRetorno);
        }
        return true;
    }
    if (servidor == "C") {
        log("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.");
        if (situacao != "C") {
            setarCupomCancelado(retorno.dataCancelamento, "Cancelamento da NFCe", UserName, idCupom);
            log("Atualização realizada!");
            log(retorno.descricaoRetorno);
        }
        return false;
    }
    if (servidor == "RECEBIDA" || servidor == "ENVIADA" || servidor == "REGISTRADA" || servidor == "P") {
        const std::string resolvido = ResolverNFCe(idCupom, chave, mmFita, TipoEnvio);
        if (docPendente == 1) TratarRejeicaoManagerNFCe(resolvido, idCupom);
        consultarNFCeManager(chave, TipoEnvio, retorno, idCupom);
        tratarRetornoNFCe(retorno, mmFita, TipoEnvio);
        return retorno.situacao == "A";
    }
    if (!servidor.empty()) {
        consultarNFCeManager(chave, TipoEnvio, retorno, idCupom);
        log(retorno.descricaoRetorno);
        // Rejected, voided or denied there is no success; a denial is final
        // and the coupon books it. A coupon left in processing that the
        // server rejected later is discarded there and goes back to typing:
        // nothing else would take it out of processing.
        if (retorno.situacao == "G" || (retorno.situacao == "D" && situacao == "P"))
            tratarRetornoNFCe(retorno, mmFita, TipoEnvio);
        if (servidor == "D" || servidor == "G") return false;
        return rtl::UpperCase(retorno.descricaoRetorno).find("EXCEPTION") == std::string::npos;
    }
    // The server does not know the key.
    if (situacao == "P") setarCupomDigitacao(idCupom);
    if (ignorado == "N" && situacao == "I") {
        MarcaNFCeNaoTransmitida(idCupom);
        log("Documento Não encontrado. Cupom foi ANULADA");
        return false;
    }
    return EnviarNFCe(idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio);
}
