// Laser printing: the slips of the titles of the invoices under key 9,
// filled from the database and printed or previewed by the slip object,
// without a PDF, a stored slip or a notification. Each title's nosso número
// is assigned (and committed) before its slip prints.
#include <string>

#include "db/Query.h"
#include "finance/slips/gbCob.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "finance/slips/generation/U_MensagemNossoNumero.h"
#include "foundation/Aberturas.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Edoc.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"

std::string TF_eDocImpressaoBoleto::SqlBoletoLaser() const {
    auto nfe = [](const TGerenciadorEdoc& m) {
        return m.Form && m.Form->Showing() && m.TabSheetNFe && m.TabSheetNFe->Visible();
    };
    return nfe(Aberturas::Abre<Aberturas::F_eDoc>()) || nfe(Aberturas::Abre<Aberturas::F_eDoc_Nativo>())
               ? sql_boleto_avulso
               : sql_boleto_laser;
}

void TF_eDocImpressaoBoleto::B_ImpressaoLaserClick(rtl::TObject*) {
    db::TQuery& q = *Q_Impressao_Boleto_Laser;
    q.Close();
    q.SQL().Clear();
    q.SQL().SetText(SqlBoletoLaser());
    SelecionaCriterio(true, " ORDER BY t.nota_saida ");
    q.ParamByName("DATA_BASE").SetAsDateTime(U_KORVA::RetornaDataServidor());
    q.ParamByName("OPCAO_VALOR").SetAsInteger(0);
    q.Open();
    q.First();
    if (q.IsEmpty()) Falha("Não há boletos a serem impressos!");
    if (q.FieldByName("CODIGO_BANCO").IsNull())
        Falha("O título referente a nota " + q.FieldByName("NOTA_SAIDA").AsString() +
              " não esta relacionado a nenhum banco!");
    if (q.FieldByName("CONTA_CORRENTE_DEFAULT").IsNull())
        Falha("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!");

    PreparaEmpresa();

    for (; !q.Eof(); q.Next()) {
        PreparaTitulo(q);
        gbBoleto->Cedente.LinhaDigitavelRecibPagador = q.FieldByName("LINHA_DIGITAVEL_RECIB_PAGADOR").AsString();

        // Warns when the range is ending or ended; the print goes on anyway.
        U_MensagemNossoNumero::AcabouFaixaNN(banco_NN, sequencial_conta);

        if (q.FieldByName("UTILIZA_COBREBEMX").AsInteger() == 1) {
            if (Codigo_Banco == 104) NumeroBoletoTitulo = rtl::Copy(NumeroBoletoTitulo, 2);
            ImprimeBoletoCobreBemX();
            rtl::Abort();
        }

        gbBoleto->TipoImpressaoBoleto =
            Q_ParametrosCobranca->IsEmpty() ? 0 : int(Q_ParametrosCobranca->FieldByName("IMPRIME_BOLETO").AsInteger());
        PreencheBoleto(0, true);
        PreencheEmissaoQrCode(true);

        if (Imprimir != 0)
            gbBoleto->Imprimir();
        else
            gbBoleto->Visualizar();
    }
}

void TF_eDocImpressaoBoleto::PreparaEmpresa() {
    db::TQuery& q = *Q_Impressao_Boleto_Laser;
    if (!U_KORVA::DLLCarregavel("PDFSplitMerge.DLL") || !U_KORVA::DLLCarregavel("pdfkit.dll")) {
        try {
            U_KORVA::RegistraPDFSplitMerge(false);
        } catch (const std::exception&) {
            const std::string msg =
                "É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. ";
            if (ImpressaoBoletoPelaTelaTituloReceber) throw rtl::Exception(msg);
            vcl::MessageDlg(msg, vcl::mtError, {vcl::mbOK});
        }
    }

    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName("CODIGO_EMPRESA").SetAsVariant(q.FieldByName("CODIGO_EMPRESA").AsVariant());
    Q_ParametrosFinanceiro->Open();
    U_EdocImpressaoBoleto::AbreEmpresa(*Q_Parametros, *Q_DadosCedente, q);
}

void TF_eDocImpressaoBoleto::PreparaTitulo(db::TQuery& q) {
    Seq_Titulo = q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
    Codigo_Banco = q.FieldByName("CODIGO_BANCO").AsFloat();
    Banco_Correspondente = q.FieldByName("BANCO_CORRESPONDENTE").AsVariant();
    conta_correspondente = q.FieldByName("SEQ_CONTA_CORRESPONDENTE").AsVariant();
    U_EdocImpressaoBoleto::AbreAgencia(*Q_AgenciaBoleto, q);

    NumeroBoletoTitulo = GeraNossoNumero();

    if (!Banco_Correspondente.IsNull()) {
        banco_NN = Banco_Correspondente.AsFloat();
        sequencial_conta = q.FieldByName("SEQ_CONTA_CORRESPONDENTE").AsFloat();
    } else {
        banco_NN = Codigo_Banco;
        sequencial_conta = q.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").AsFloat();
    }
    Q_ParametrosCobranca->Close();
    Q_ParametrosCobranca->ParamByName("CODIGO_EMPRESA").SetAsVariant(q.FieldByName("EMPRESA_LOCAL").AsVariant());
    Q_ParametrosCobranca->ParamByName("SEQUENCIAL_CONTA").SetAsFloat(sequencial_conta);
    Q_ParametrosCobranca->ParamByName("ID_ESPECIE_COBRANCA").SetAsVariant(
        q.FieldByName("ID_ESPECIE_COBRANCA").AsVariant());
    Q_ParametrosCobranca->Open();
}
