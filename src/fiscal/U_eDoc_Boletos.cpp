// The manager-server screen's bank-slip service step: its own titles query
// (every open collection title of the notes or titles of the run, a title
// without a note of an order kept with empty note columns), the inclusion at
// the service and the preview of the first stored slip. The slips are asked
// of the service through the titles query both screens share.
#include <chrono>
#include <thread>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "finance/slipservice/U_ServicosPlugBoleto.h"
#include "fiscal/U_eDoc.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

using U_eDoc_Comum::kCorPasso;

namespace {

// The slip query's note subquery, as the slip text writes it, and this
// screen's: only notes of an order, paired with a title whose relation names
// that order and, when it names a note too, that note.
constexpr const char* kNotasDoTexto = "  LEFT JOIN (SELECT RT.SEQUENCIAL_TITULO_RECEBER, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA";
constexpr const char* kFimNotasDoTexto = ") NS ON NS.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER";
constexpr const char* kNotasDoGerenciador =
    "  LEFT JOIN (SELECT RT.SEQUENCIAL_TITULO_RECEBER, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, P.NUMERO_PEDIDO\n"
    "               FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P\n"
    "              WHERE P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                AND RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                AND (RT.SEQUENCIAL_NOTA_SAIDA IS NULL OR RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)\n"
    "            ";

}  // namespace

void TF_eDoc::SqlParametrosPlugBoleto() {
    std::string texto = U_EdocImpressaoBoleto::TextoBoletoTitulos();
    const size_t de = texto.find(kNotasDoTexto);
    const size_t ate = de == std::string::npos ? de : texto.find(kFimNotasDoTexto, de);
    // The slip text is the finance area's: a change of its note join must
    // be met here, not silently passed over.
    if (ate == std::string::npos) throw rtl::Exception("Texto dos boletos sem a subconsulta das notas");
    texto.replace(de, ate - de, kNotasDoGerenciador);
    db::TQuery& q = *Q_ParametrosPlugBoleto;
    q.SQL().Clear();
    q.SQL().Add("SELECT T.*, TR.ID_INTEGRACAO_PLUGBOLETO, 'Brasil' SACADOENDERECOPAIS, 'true' HIBRIDO,");
    q.SQL().Add("       NULL SACADOTELEFONE, NULL SACADOCELULAR, NULL ENDERECO_NUMERO_PLUGBOLETO,");
    q.SQL().Add(std::string("       ") + U_EdocImpressaoBoleto::kCodigoProtestoCarteira + ",");
    // The service checks the payee's certificate before any inclusion and
    // refuses titles without its dates: they come from the account's
    // collection parameters through the service, read per title so that no
    // title drops out.
    const U_EdocImpressaoBoleto::TCobrancaServico cobranca = U_EdocImpressaoBoleto::CobrancaServico(
        "T.ID_ESPECIE_COBRANCA", "NVL(TR.SEQ_CONTA_CORRESPONDENTE, T.SEQ_CONTA_CORRENTE_DEFAULT)");
    q.SQL().Add("       " + cobranca.vencimento + " CERTIFICADO_BOLETO_VENCIMENTO,");
    q.SQL().Add("       " + cobranca.diasAviso + " CERTIFICADO_BOLETO_DIAS_AVISO,");
    // The account's homologation decides the service's environment.
    q.SQL().Add("       (SELECT MAX(H.HOMOLOGADO) FROM KORVA_FIN.HOMOLOGACAO_BOLETO H");
    q.SQL().Add("         WHERE H.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA");
    q.SQL().Add("           AND H.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQ_CONTA_CORRESPONDENTE, TR.SEQUENCIAL_CONTA_CORRENTE)) CONTA_HOMOLOGADA");
    q.SQL().Add("  FROM (");
    rtl::TStringList linhas;
    linhas.SetText(texto);
    for (int i = 0; i < linhas.Count(); ++i) q.SQL().Add(linhas[i]);
    q.SQL().Add("       ) T, KORVA_FIN.TITULO_RECEBER TR");
    q.SQL().Add(" WHERE TR.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER");

}

void TF_eDoc::IncluirBoletosPlugBoleto() {
    IncluiTitulosPlugBoleto([this](db::TQuery& p) {
        exibirLog("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...", kCorPasso);
        vcl::Screen->SetCursor(vcl::crHourGlass);
        {
            struct Cursor {
                ~Cursor() { vcl::Screen->SetCursor(vcl::crDefault); }
            } cursor;
            // Called also when the run has no titles.
            U_ServicosPlugBoleto::IncluirBoletoPlugBoleto(p, *Q_Obs_Bancos, RichProgresso);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        ImprimirBoletosPlugBoleto();
    });
}

void TF_eDoc::ImprimirBoletosPlugBoleto() {
    Q_SolicitaPlugBoleto->Close();
    Q_SolicitaPlugBoleto->Open();
    if (Q_SolicitaPlugBoleto->IsEmpty()) return;
    // Stored under the fiscal-document source ("E-DOC"), without a justification.
    U_ServicosPlugBoleto::ImprimirBoletoPlugBoleto(*Q_SolicitaPlugBoleto, "GESTAO_VENDAS", "E-DOC", "", nullptr);
    // The service stored every slip; the first one is shown.
    Q_SolicitaPlugBoleto->First();
    auto* boleto = vcl::CreateForm<TF_eDocImpressaoBoleto>(vcl::Application);
    struct Libera {
        TF_eDocImpressaoBoleto* b;
        ~Libera() {
            U_KORVA::FechaQueries(b);
            b->Free();
        }
    } libera{boleto};
    boleto->Empresa = Q_SolicitaPlugBoleto->FieldByName("CODIGO_EMPRESA").AsFloat();
    // The slip's load and opening say nothing of their failure: the log does.
    if (!boleto->ImprimeBoletoGerado(Q_SolicitaPlugBoleto->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat(), true))
        exibirLog("Erro Geração de Boleto: não foi possível imprimir os boletos", U_eDoc_Comum::kCorFalha);
}
