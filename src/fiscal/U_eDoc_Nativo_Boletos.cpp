// The native manager's bank slips after an authorisation and from its slip
// button, through the slip form or the bank-slip service, and the expedition
// e-mails of the invoices whose customers ask for them.
#include <chrono>
#include <thread>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "finance/slipservice/U_ServicosPlugBoleto.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;

void TF_eDoc_Nativo::SqlParametrosPlugBoleto() {
    // The titles of the slip query, open and of kind "CO", whose collection
    // parameters go through the service and whose invoice is authorised,
    // with the columns the service's requests read.
    db::TQuery& q = *Q_ParametrosPlugBoleto;
    q.SQL().Clear();
    q.SQL().Add("SELECT T.*, TR.ID_INTEGRACAO_PLUGBOLETO, 'Brasil' SACADOENDERECOPAIS, 'true' HIBRIDO,");
    q.SQL().Add("       NULL SACADOTELEFONE, NULL SACADOCELULAR, NULL ENDERECO_NUMERO_PLUGBOLETO,");
    q.SQL().Add(std::string("       ") + U_EdocImpressaoBoleto::kCodigoProtestoCarteira + ",");
    // The account's collection parameters through the service, read per title.
    const U_EdocImpressaoBoleto::TCobrancaServico cobranca = U_EdocImpressaoBoleto::CobrancaServico(
        "T.ID_ESPECIE_COBRANCA", "NVL(TR.SEQ_CONTA_CORRESPONDENTE, T.SEQ_CONTA_CORRENTE_DEFAULT)");
    q.SQL().Add("       " + cobranca.vencimento + " CERTIFICADO_BOLETO_VENCIMENTO,");
    q.SQL().Add("       " + cobranca.diasAviso + " CERTIFICADO_BOLETO_DIAS_AVISO,");
    q.SQL().Add("       (SELECT MAX(H.HOMOLOGADO) FROM KORVA_FIN.HOMOLOGACAO_BOLETO H");
    q.SQL().Add("         WHERE H.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA");
    q.SQL().Add("           AND H.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQ_CONTA_CORRESPONDENTE, TR.SEQUENCIAL_CONTA_CORRENTE)) CONTA_HOMOLOGADA,");
    q.SQL().Add("       TR.MULTA TITULOVALORMULTATAXA,");
    q.SQL().Add("       CASE WHEN NVL(TR.MULTA, 0) = 0 THEN 0");
    q.SQL().Add(std::string("            WHEN ") + U_EdocImpressaoBoleto::kMultaPercentual + " THEN 2 ELSE 1 END TITULOCODIGOMULTA,");
    q.SQL().Add("       CASE WHEN NVL(TR.MULTA, 0) = 0 THEN NULL ELSE T.DATA_VENCIMENTO END TITULODATAMULTA,");
    q.SQL().Add("       DECODE(NVL(T.ESPECIE_BOLETO, 'DM'), 'DM', '01', '99') TITULODOCESPECIE,");
    q.SQL().Add("       " + U_EdocImpressaoBoleto::JurosServico("T.DATA_VENCIMENTO"));
    q.SQL().Add("  FROM (");
    // A title without an order goes to the service under its invoice's number.
    const std::string texto = U_EdocImpressaoBoleto::TextoBoletoTitulos(true);
    rtl::TStringList linhas;
    linhas.SetText(texto);
    for (int i = 0; i < linhas.Count(); ++i) q.SQL().Add(linhas[i]);
    q.SQL().Add("       ) T, KORVA_FIN.TITULO_RECEBER TR");
    q.SQL().Add(" WHERE TR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER");
    q.SQL().Add("   AND " + cobranca.existe);
    q.SQL().Add("   AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF");
    q.SQL().Add("                WHERE NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA");
    q.SQL().Add("                  AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND NF.SITUACAO = 'A')");
}

// ---- after an authorisation ------------------------------------------------------------------

void TF_eDoc_Nativo::processarBoletosAutorizados(db::TQuery& query) { processarBoletosAposEnvio(query); }

void TF_eDoc_Nativo::btnGerarBoletoClick(rtl::TObject*) {
    if (!TabSheetRomaneio->TabVisible() && !TabSheetNFe->TabVisible()) return;
    db::TQuery* selecao = selecionarNFe();
    verificaSelecaoAutorizada(*selecao);
    std::vector<double> pendentes;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        if (selecao->FieldByName("QUANTIDADE_BOLETOS_PENDENTES").AsInteger() > 0)
            pendentes.push_back(selecao->FieldByName("ID_NOTA_FISCAL").AsFloat());
    if (pendentes.empty()) {
        vcl::MessageDlg("Operação permitida somente para notas que possuem Boletos Pendentes!", vcl::mtWarning,
                        {vcl::mbOK});
        throw rtl::EAbort();
    }
    auto gerar = [this] {
        exibirLog("", kCorPasso);
        try {
            processarBoletosAutorizados(*Q_NFeSelecionada);
        } catch (const std::exception& e) {
            exibirLog(std::string("Erro Geração de Boleto: ") + e.what(), kCorFalha);
        }
    };
    std::string tipo;
    try {
        RetornaTipoRemessaBoleto(tipo);
    } catch (const std::exception& e) {
        exibirLog(std::string("Erro Geração de Boleto: ") + e.what(), kCorFalha);
    }
    if (RemessaPeloServico(tipo)) {
        // The service takes the open titles of the tab's notes, whichever
        // invoice is narrowed to: one inclusion and one print for them all.
        gerar();
    } else {
        for (double id : pendentes) {
            // The slips of the invoice alone: the selection narrowed to it.
            U_KORVA::LimpaClausulaIn(1);
            U_KORVA::InsereClausulaIn(1, id);
            gerar();
        }
    }
    remarcarSelecao(*selecionarNFe());
}

// ---- the bank-slip service ---------------------------------------------------------------------

void TF_eDoc_Nativo::IncluirBoletosPlugBoleto() {
    IncluiTitulosPlugBoleto([this](db::TQuery& p) {
        if (!p.IsEmpty()) {
            exibirLog("Integração PlugBoleto. Incluindo boletos, Aguarde...", kCorPasso);
            vcl::Screen->SetCursor(vcl::crHourGlass);
            struct Cursor {
                ~Cursor() { vcl::Screen->SetCursor(vcl::crDefault); }
            } cursor;
            U_ServicosPlugBoleto::IncluirBoletoPlugBoleto(p, *Q_Obs_Bancos, RichProgresso);
            std::this_thread::sleep_for(std::chrono::milliseconds(FEsperaInclusaoPlugBoleto));
        }
        if (RichProgresso->Lines.Count() != 1) {
            exibirLog("Integração PlugBoleto. Processando boletos...", kCorPasso);
            vcl::Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(FEsperaPlugBoleto));
        }
        ImprimirBoletosPlugBoleto();
    });
}

void TF_eDoc_Nativo::ImprimirBoletosPlugBoleto() {
    db::TQuery* selecao = selecionarNFe();
    const double empresa = selecao->IsEmpty() ? 0 : selecao->FieldByName("CODIGO_EMPRESA").AsFloat();
    ComFormularioBoleto(empresa, 0, [&](TF_eDocImpressaoBoleto& boleto) {
        Q_SolicitaPlugBoleto->Close();
        Q_SolicitaPlugBoleto->Open();
        if (Q_SolicitaPlugBoleto->IsEmpty()) return;
        U_ServicosPlugBoleto::ImprimirBoletoPlugBoleto(*Q_SolicitaPlugBoleto, "GESTAO_VENDAS", "E-DOC", "",
                                                       RichProgresso);
        rtl::TStringList arquivos;
        for (Q_SolicitaPlugBoleto->First(); !Q_SolicitaPlugBoleto->Eof(); Q_SolicitaPlugBoleto->Next()) {
            const std::string a =
                rtl::Trim(boleto.carregarBoleto(Q_SolicitaPlugBoleto->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat()));
            if (!a.empty()) arquivos.Add(a);
        }
        // The merge and print say nothing of their failure: the log does.
        if (arquivos.Count() > 0 && !boleto.ImprimeBoletosGerados(arquivos))
            exibirLog("Erro Geração de Boleto: não foi possível imprimir os boletos", kCorFalha);
    });
}

// ---- the expedition e-mails --------------------------------------------------------------------

db::TQuery& TF_eDoc_Nativo::emailsExpedicao(double id_entidade, double codigo_empresa) {
    Q_email->Close();
    Q_email->ParamByName("id_entidade").SetAsFloat(id_entidade);
    Q_email->ParamByName("codigo_empresa").SetAsFloat(codigo_empresa);
    Q_email->Open();
    return *Q_email;
}
