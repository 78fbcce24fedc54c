// A point-of-sale coupon as CF-e through the SAT client, one body for both
// screens: the re-send, which first asks the SAT what it knows of the
// coupon, and the cancellation with the coupon's database side in one
// transaction. The send itself is each screen's own.
#include "billing/edoc/U_SAT.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "fiscal/U_eDoc_Comum.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

namespace {
const std::string kTracos(40, '-');
}  // namespace

// The colour and style go onto the tape before the text is logged, because SelAttributes governs
// what is inserted next. Without a tape only the log call runs.
void TF_eDoc_Base::linhaCFe(vcl::TRxDBRichEdit* mmFita, double idCupom, const std::string& linha, vcl::TColor cor,
                            bool negrito) {
    if (mmFita) {
        mmFita->SelAttributes.Color = cor;
        mmFita->SelAttributes.Style = negrito ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
    }
    RegistrarLogNFCe(linha, mmFita, idCupom);
}

// Returns true when the SAT answers 'A' or 'C', or when the new send ends as 'A'. A coupon unknown
// to the SAT leaves retorno as it was built, so control falls through to the send.
bool TF_eDoc_Base::ReenviarCFe(double idCupom, vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                               const std::string& UserName, TTipoEnvioNFCe TipoEnvio) {
    abrirQ_NFCe(idCupom);
    U_KORVA::TRetornoManager retorno;
    {
        TSAT sat(idCupom, FtipoConexao);
        try {
            retorno = sat.ConsultarCFeSAT();
        } catch (const TRegistroNaoEncontrado&) {
            // Unknown to the SAT: sent again below.
        } catch (const std::exception& e) {
            // Any other failure ends the re-send here: nothing is sent while it is unknown whether
            // the SAT already has the coupon.
            throw rtl::Exception(e.what());
        }
    }
    if (retorno.situacao == "A" || retorno.situacao == "C") {
        RegistrarLogNFCe("Atualização realizada!", mmFita, idCupom);
        RegistrarLogNFCe(retorno.descricaoRetorno, mmFita, idCupom);
        // Reopened only when the loaded row disagrees with the SAT, for instance 'P' in the query
        // and 'A' in the answer.
        if (Q_NFCe->FieldByName("SITUACAO").AsString() != retorno.situacao) abrirQ_NFCe(idCupom);
        return true;
    }
    if (Q_NFCe->FieldByName("SITUACAO").AsString() == "P") setarCupomDigitacao(idCupom);
    return EnviarCFeSAT(idCupom, mmFita, FormaEmissaoSelecionada, TeCFE).situacao == "A";
}

void TF_eDoc_Base::CancelarCFe(double id_Cupom, const std::string& chave_Acesso, const std::string& Justificativa,
                               vcl::TRxDBRichEdit* mmFita, const std::string& UserName, TTipoEnvioNFCe TipoEnvio) {
    using U_eDoc_Comum::kCorFalha;
    using U_eDoc_Comum::kCorSucesso;
    TSAT sat(id_Cupom, FtipoConexao);
    const std::string tipo = "CFe";
    RegistrarLogNFCe(kTracos, mmFita, id_Cupom);
    RegistrarLogNFCe("Cancelando " + tipo + "...", mmFita, id_Cupom);

    abrirCancelamentoNFCe(id_Cupom);
    // The query has just been opened, so the test sees the stored situation. Anything but 'A'
    // leaves before a transaction begins.
    if (Q_Cancelamento_NFCe->FieldByName("SITUACAO").AsString() != "A") {
        vcl::MessageDlg("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!", vcl::mtWarning,
                        {vcl::mbOK});
        if (fechaFitaAposAvisoCFe()) RegistrarLogNFCe(kTracos, mmFita, id_Cupom);
        return;
    }
    db::TDatabase& conexao = ConexaoCupom();
    // A transaction already open is joined, and the Commit or Rollback below then ends it as well.
    if (!conexao.InTransaction()) conexao.StartTransaction();
    const auto fechar = [&] { linhaCFe(mmFita, id_Cupom, kTracos, vcl::clBlack, false); };
    try {
        if (existeFechamentoCaixa(id_Cupom)) throw rtl::Exception("Fechamento de caixa já realizado.");
        // The database side runs first: if it fails, the SAT is never asked, and if the SAT
        // refuses, the rollback undoes it. The reverse order could leave a coupon cancelled at the
        // SAT and still valid here.
        setarCupomCancelado(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", fDataServidor()), Justificativa, UserName,
                            id_Cupom);
        const U_KORVA::TRetornoManager retorno = sat.CancelarCFESAT(chave_Acesso, "Cancelamento da CFe.");
        if (retorno.situacao == "C") {
            linhaCFe(mmFita, id_Cupom, "   Evento Registrado e Vinculado a " + tipo + "!", kCorSucesso, true);
            conexao.Commit();
        } else {
            linhaCFe(mmFita, id_Cupom, "   " + retorno.descricaoRetorno, kCorFalha, true);
            conexao.Rollback();
        }
    } catch (const std::exception& e) {
        const std::string mensagem = e.what();
        vcl::MessageDlg("Ocorreu um erro durante o cancelamento do Cupom! " + mensagem, vcl::mtError, {vcl::mbOK});
        // The failure may come after the transaction has already ended, so it is rolled back only
        // if still open.
        if (conexao.InTransaction()) conexao.Rollback();
        linhaCFe(mmFita, id_Cupom, "   " + mensagem, kCorFalha, true);
        fechar();
        // The message has been shown and logged by now; EAbort stops the caller without a second
        // one.
        throw rtl::EAbort();
    }
    fechar();
}

db::TDataSet& TF_eDoc_Base::parametrosCFe(double idCupom) {
    // idCupom counts only while the parameters are closed; it leads to the company and PDV they
    // are opened for. Once open, they are returned as they stand.
    if (!Q_Parametros_NFCe_DBE->Active()) {
        db::TQuery q;
        q.SetDatabaseName(ConexaoCupom().DatabaseName());
        q.SQL().Add("SELECT CODIGO_EMPRESA, SEQUENCIAL_PDV FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM");
        q.ParamByName("ID_CUPOM").SetAsFloat(idCupom);
        q.Open();
        abrirParametrosNFCe(q.FieldByName("CODIGO_EMPRESA").AsFloat(), q.FieldByName("SEQUENCIAL_PDV").AsFloat());
    }
    return *Q_Parametros_NFCe_DBE;
}
