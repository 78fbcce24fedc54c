// Printing from the invoiced-notes screen: notes (the NF-e text file, the
// customer's configured layout and the report of documents without fiscal
// value), duplicatas and bank slips; the print queries and text helpers the
// customer layouts use through F_Nota_Faturada.
#include "billing/U_nota_faturada_Impressao.h"

#include <memory>
#include <string>
#include <vector>

#include "billing/U_Faturamento_Mensagem.h"
#include "billing/U_Numero_Nota.h"
#include "billing/U_nota_faturada.h"
#include "billing/detail/Campos.h"
#include "billing/detail/NotaFaturada.h"
#include "billing/detail/Selecionadas.h"
#include "boundary/U_Impressao.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "rdprint/RDprint.h"
#include "rdprint/TextFile.h"
#include "report/Pipeline.h"
#include "report/Colunas.h"
#include "report/Roles.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

// The slip dialog fills its hook from its own unit; naming its marker here
// keeps that unit linked wherever this screen is.
extern const bool U_Nota_Faturada_Detalhe_Impressao_Registrado;
__attribute__((used)) static const bool* const kDialogoBoletos = &U_Nota_Faturada_Detalhe_Impressao_Registrado;

using billing_detail::Linhas;
using notafaturada_detail::NumeroCampo;
using notafaturada_detail::TextoCampo;

// The NF-e text generator fills GeraArquivoNFe; this keeps its unit linked.
extern const bool U_NFe_Registrado;
__attribute__((used)) static const bool* const kGeradorNFe = &U_NFe_Registrado;

namespace U_nota_faturada {

TGeraArquivoNFe GeraArquivoNFe = nullptr;
TImprimeBoletos ImprimeBoletos = nullptr;

std::string RetRec(std::string_view Rec, int QUANT) {
    return U_Geral::ReplicaCaractere(U' ', QUANT - rtl::Length(Rec)) + std::string(Rec);
}

std::string RetZero(std::string_view ZEROS, int QUANT) {
    return U_Geral::ReplicaCaractere(U'0', QUANT - rtl::Length(ZEROS)) + std::string(ZEROS);
}

std::string RetSpace(std::string_view Space, int QUANT) {
    return rtl::Copy(std::string(Space) + U_Geral::Espacos(QUANT - rtl::Length(Space)), 1, QUANT);
}

void pula_linha(rdprint::TextFile& F, int num) {
    for (int i = 0; i < num; ++i) F.Writeln();
}

const char* const kParcelasDaCondicao =
    "(SELECT X.SEQUENCIAL_CONDICAO_PAGAMENTO, X.QUANTIDADE_DIAS,"
    "        ROW_NUMBER() OVER (PARTITION BY X.SEQUENCIAL_CONDICAO_PAGAMENTO ORDER BY X.NUMERO_PARCELA) ORDEM,"
    "        ROW_NUMBER() OVER (PARTITION BY X.SEQUENCIAL_CONDICAO_PAGAMENTO ORDER BY X.NUMERO_PARCELA DESC) DO_FIM,"
    "        CASE WHEN COUNT(X.PERCENTUAL) OVER (PARTITION BY X.SEQUENCIAL_CONDICAO_PAGAMENTO)"
    "                  = COUNT(*) OVER (PARTITION BY X.SEQUENCIAL_CONDICAO_PAGAMENTO) THEN X.PERCENTUAL / 100"
    "             ELSE 1 / COUNT(*) OVER (PARTITION BY X.SEQUENCIAL_CONDICAO_PAGAMENTO) END FRACAO"
    "   FROM KORVA_VEN.PARCELA_CONDICAO X) pc";
const char* const kNumeroDaParcela = "TO_CHAR(nf.NOTA_SAIDA) || '-' || TO_CHAR(pc.ORDEM)";
const char* const kValorDaParcela =
    "ROUND(nf.VALOR_TOTAL * pc.FRACAO, 2) + CASE WHEN pc.DO_FIM = 1 THEN nf.VALOR_TOTAL"
    " - SUM(ROUND(nf.VALOR_TOTAL * pc.FRACAO, 2)) OVER (PARTITION BY nf.SEQUENCIAL_NOTA_SAIDA) ELSE 0 END";

// The note's own condition is often empty: the order's is the one billed.
void SqlDuplicataSemTitulo(db::TQuery& q) {
    q.SQL().Clear();
    q.SQL().Add(std::string("SELECT /*PRG#4492*/ nf.DATA_EMISSAO, ") + kNumeroDaParcela + " NUMERO_TITULO,");
    q.SQL().Add(std::string("       nf.DATA_EMISSAO + PC.QUANTIDADE_DIAS DATA_VENCIMENTO, 0 DESCONTO, ") +
                kValorDaParcela + " VALOR,");
    for (const char* l :
         {"       NULL DATA_DESCONTO, nf.SEQUENCIAL_NOTA_SAIDA, nf.NOTA_SAIDA,",
          "       C.RAZAO_SOCIAL, C.ENDERECO || DECODE(C.NUMERO, NULL, NULL, ', ' || C.NUMERO) ENDERECO,",
          "       C.CEP, C.CGC, C.INSCRICAO_ESTADUAL, C.CIDADE, C.CIDADE DESCRICAO, C.UF",
          "  FROM KORVA_MAT.NOTA_SAIDA nf, KORVA_FIN.CLIENTE C, KORVA_VEN.PEDIDO P,"})
        q.SQL().Add(l);
    q.SQL().Add(std::string("       ") + kParcelasDaCondicao);
    for (const char* l :
         {" WHERE C.CODIGO_CLIENTE = nf.CODIGO_CLIENTE",
          "   AND P.SEQUENCIAL_PEDIDO = nf.SEQUENCIAL_PEDIDO",
          "   AND PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
          "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R",
          "                    WHERE R.SEQUENCIAL_NOTA_SAIDA = nf.SEQUENCIAL_NOTA_SAIDA)"})
        q.SQL().Add(l);
}

}  // namespace U_nota_faturada

// Helpers of this topic, in a namespace of their own (sources are compiled
// together).
namespace nf_impressao {

const char* const kSelecioneDuplicatas = "ATENÇÃO: É necessário selecionar a(s) duplicata(s) !";
const char* const kFalhaNotas = "Não foi possível executar a impressão da(s) nota(s)!";
const char* const kFalhaDuplicatas = "Não foi possível executar a impressão da(s) duplicata(s)!";

// A single value of a statement run on a query of its own.
rtl::Variant Consulta(rtl::TComponent* dono, std::initializer_list<const char*> linhas,
                      std::initializer_list<std::pair<const char*, rtl::Variant>> parametros) {
    std::unique_ptr<db::TQuery, void (*)(db::TQuery*)> q(new db::TQuery(dono), [](db::TQuery* x) { x->Free(); });
    Linhas(q.get(), linhas);
    for (const auto& [nome, valor] : parametros) q->ParamByName(nome).SetValue(valor);
    q->Open();
    return q->IsEmpty() ? rtl::Variant() : q->Fields(0).Value();
}

using billing_detail::PercorreSelecionadas;

void Acrescenta(std::string& lista, double id) {
    if (!lista.empty()) lista += ",";
    lista += rtl::FloatToStr(id);
}

// The receivable titles linked to a note.
std::vector<double> TitulosDaNota(double Nota) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    q.SQL().Add(" WHERE SEQUENCIAL_NOTA_SAIDA = :nota");
    q.ParamByName("nota").SetAsFloat(Nota);
    q.Open();
    std::vector<double> v;
    for (; !q.Eof(); q.Next()) v.push_back(q.Fields(0).AsFloat());
    return v;
}

// The print routine a configuration column names ("" when null).
std::string RotinaConfigurada(std::string_view Campo) {
    const rtl::Variant v = U_KORVA::RetornaConfiguracao(Campo);
    return v.IsNullOrEmpty() ? std::string() : v.AsString();
}


// The note's rows for the layouts (Q_Item_Nota_Frig and its twins). Every
// branch gives the same columns: the rows without a product carry nulls and
// zeros in the product's.
// The tax notice Brastel's observation lines carry on every note.
const char* const kAvisoTributos = "VALOR APROXIMADO DOS TRIBUTOS CONFORME LEI 12.741/2012";

// The ICMS groups of the note's items that carry an observation, the
// note's key in the parameter.
std::string GruposComObservacao(const std::string& parametro) {
    return "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO PR, KORVA_VEN.GRUPO_ICMS G\n"
           " WHERE I.SEQUENCIAL_NOTA_SAIDA = :" + parametro + "\n"
           "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           "   AND G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
           "   AND G.OBSERVACAO IS NOT NULL";
}

void ItensDaNota(db::TQuery* q) {
    const std::string frete = "DECODE(NS.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE";
    const std::string semProduto =
        "NULL, NULL, 0, NULL, NULL, NULL, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, " + frete;
    // A row without a product: kind, order, description, total, SUFRAMA
    // discount, body text, then its FROM and WHERE.
    auto texto = [&](const std::string& tipo, const std::string& ordem, const std::string& descricao,
                     const std::string& total, const std::string& desconto, const std::string& observacao,
                     std::initializer_list<const char*> de) {
        q->SQL().Add("UNION ALL");
        q->SQL().Add("SELECT " + tipo + ", " + ordem + ", NULL, NULL, " + descricao + ", " + total + ", " + desconto +
                     ", " + observacao + ", " + semProduto);
        for (const char* l : de) q->SQL().Add(l);
    };
    const std::string cfop = "NVL(I.CODIGO_NATUREZA_OPERACAO, IG.CODIGO_NATUREZA_OPERACAO)";
    q->SQL().Clear();
    for (const std::string& l : std::initializer_list<std::string>{
             "SELECT /*PRG#4492*/ TMP.*, COUNT(1) OVER () QUANTIDADE_REGISTROS, SUM(TMP.TOTAL_ITEM) OVER () TOTAL_PRODUTOS",
             "  FROM (",
             "SELECT 1 TIPO, I.ID_ITEM_SAIDA_PRODUTO ORDEM, I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO,",
             "       SUBSTR(DECODE(C.UF, 'EX', NVL(PR.DESCRICAO_EXPORTACAO, NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO)),",
             "                     NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO)), 1, 50) DESCRICAO,",
             // By the unit when sold by the unit or in a unit of its own,
             // else by the weight; less the item's discount; a half cent to
             // the even cent, as the item's stored value.
             "       " + billing_detail::CentavoPar("CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE"
                                                     " WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL THEN I.PESO"
                                                     " ELSE I.QUANTIDADE END"
                                                     " * I.VALOR_UNITARIO * (1 - NVL(I.DESCONTO, 0) / 100)") +
                 " TOTAL_ITEM,",
             "       0 DESCONTO_SUFRAMA, NULL OBSERVACAO_CORPO, P.CODIGO_REPRESENTANTE,",
             "       CASE WHEN " + cfop + " = TRUNC(" + cfop + ") THEN TO_CHAR(" + cfop + ", 'FM9999')",
             "            ELSE TO_CHAR(" + cfop + ", 'FM9999.9') END CODIGO_NATUREZA_OPERACAO,",
             "       I.PESO PESO_LIQUIDO, NVL(I.CODIGO_SITUACAO_TRIBUTARIA, IG.CODIGO_SITUACAO_TRIBUTARIA) CODIGO_SITUACAO_TRIBUTARIA,",
             "       NVL(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,",
             "       IP.UNIDADE_MEDIDA_FATURAMENTO CODIGO_UNIDADE_MEDIDA_FATURAM,",
             "       I.QUANTIDADE, I.VALOR_UNITARIO, NVL(I.ALIQUOTA_ICMS, NVL(IG.ALIQUOTA, 0)) ALIQUOTA_ICMS,",
             "       I.ALIQUOTA_IPI, I.VALOR_IPI, CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL, CF.CODIGO_NCM,",
             "       I.TIPO_UNIDADE_MEDIDA, " + frete,
             "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PRODUTO PR, KORVA_FIN.CLIENTE C,",
             "       KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO IP, KORVA_MAT.ESTADO ES, KORVA_VEN.ITEM_GRUPO_ICMS IG,",
             "       KORVA_FIS.CLASSIFICACAO_FISCAL CF",
             " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
             "   AND NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
             "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
             "   AND C.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE",
             "   AND P.SEQUENCIAL_PEDIDO(+) = NS.SEQUENCIAL_PEDIDO",
             "   AND IP.SEQUENCIAL_ITEM_PEDIDO(+) = I.SEQUENCIAL_ITEM_PEDIDO",
             "   AND ES.UF(+) = C.UF",
             "   AND IG.SEQUENCIAL_GRUPO_ICMS(+) = PR.SEQUENCIAL_GRUPO_ICMS",
             "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO(+) = NS.SEQUENCIAL_CATEGORIA_PEDIDO",
             "   AND IG.DESTINO(+) = ES.CODIGO_REGIAO_UF",
             "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = PR.ID_CLASSIFICACAO_FISCAL"})
        q->SQL().Add(l);
    texto("2", "D.ID_NOTA_SAIDA_DESCONTO",
          "DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL.....:  ', 'CO', 'DESCONTO CONCEDIDO.......:  ')"
          " || TRIM(TO_CHAR(D.PERCENTUAL, '990.00')) || '%'",
          "D.VALOR", "0", "NULL",
          {"  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D, KORVA_MAT.NOTA_SAIDA NS",
           " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
           "   AND NS.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA",
           "   AND D.TIPO NOT IN ('ES', 'SF')"});
    texto("3", "0", "'NUMERO DO LACRE..........:  ' || RO.NUMERO_LACRE", "0", "0", "NULL",
          {"  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.ROMANEIO RO",
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
           "   AND RO.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
           "   AND NVL(RO.NUMERO_LACRE, '0') <> '0'"});
    for (int k = 0; k < 3; ++k) {
        const std::string inicio = std::to_string(k * 130);
        q->SQL().Add("UNION ALL");
        q->SQL().Add("SELECT " + std::to_string(4 + k) + ", 0, NULL, NULL, NULL, 0, 0, SUBSTR(NS.OBSERVACOES_CORPO, " +
                     std::to_string(k * 130 + 1) + ", 130), " + semProduto);
        q->SQL().Add("  FROM KORVA_MAT.NOTA_SAIDA NS");
        q->SQL().Add(" WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
        q->SQL().Add("   AND LENGTH(NS.OBSERVACOES_CORPO) > " + inicio);
    }
    texto("7", "0", "NULL", "0", "0", "SUBSTR(PA.OBSERVACAO_LOCAL_ENTREGA, 1, 80)",
          {"  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P, KORVA_VEN.PARAMETROS PA",
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
           "   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
           "   AND P.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL",
           "   AND PA.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
           "   AND PA.OBSERVACAO_LOCAL_ENTREGA IS NOT NULL"});
    const std::initializer_list<const char*> entrega{
        "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P, KORVA_FIN.LOCAL_ENTREGA LE",
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
        "   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
        "   AND LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA"};
    texto("8", "0", "NULL", "0", "0",
          "SUBSTR('Local de Entrega: ' || LE.DESCRICAO || ' Endereco: ' || LE.ENDERECO || ' ' || LE.NUMERO, 1, 130)",
          entrega);
    texto("9", "0", "NULL", "0", "0",
          "SUBSTR('Bairro: ' || LE.BAIRRO || ' Cidade: ' || LE.CIDADE || ' Cep: ' || LE.CEP || ' UF: ' || LE.UF, 1, 130)",
          entrega);
    // A customer with a SUFRAMA registration valid on the issue day, under a
    // category that checks it.
    const char* const suframa[] = {
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
        "   AND C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO",
        "   AND CP.VALIDA_SUFRAMA = 1",
        "   AND C.SUFRAMA IS NOT NULL",
        "   AND NS.DATA_EMISSAO <= C.DATA_VALIDADE_SUFRAMA"};
    q->SQL().Add("UNION ALL");
    q->SQL().Add("SELECT DISTINCT 10, 0, NULL, NULL, NULL, 0, D.VALOR,");
    q->SQL().Add("       'Desconto de ' || NVL(I.ALIQUOTA_ICMS, 0) || '% (Art. 84 do anexo I do RICMS)', " + semProduto);
    q->SQL().Add("  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_FIN.CLIENTE C, KORVA_VEN.CATEGORIA_PEDIDO CP,");
    q->SQL().Add("       KORVA_MAT.NOTA_SAIDA_DESCONTO D, KORVA_VEN.ITEM_SAIDA_PRODUTO I");
    for (const char* l : suframa) q->SQL().Add(l);
    q->SQL().Add("   AND D.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA");
    q->SQL().Add("   AND D.TIPO = 'SF'");
    q->SQL().Add("   AND I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA");
    q->SQL().Add("UNION ALL");
    q->SQL().Add("SELECT 11, 0, NULL, NULL, NULL, 0, 0, 'Cod. Suframa: ' || C.SUFRAMA, " + semProduto);
    q->SQL().Add("  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_FIN.CLIENTE C, KORVA_VEN.CATEGORIA_PEDIDO CP");
    for (const char* l : suframa) q->SQL().Add(l);
    q->SQL().Add(") TMP");
    q->SQL().Add(" ORDER BY TMP.CODIGO_PRODUTO, TMP.TIPO, TMP.ORDEM");
}

}  // namespace nf_impressao

using namespace nf_impressao;

// ---- text helpers of the layouts --------------------------------------------------

std::string TF_Nota_Faturada::RetRec(const std::string& Rec, int QUANT) { return U_nota_faturada::RetRec(Rec, QUANT); }
std::string TF_Nota_Faturada::RetZero(const std::string& ZEROS, int QUANT) {
    return U_nota_faturada::RetZero(ZEROS, QUANT);
}
std::string TF_Nota_Faturada::RetSpace(const std::string& Space, int QUANT) {
    return U_nota_faturada::RetSpace(Space, QUANT);
}
void TF_Nota_Faturada::pula_linha(rtl::TObject*) { U_nota_faturada::pula_linha(F, num); }

// The set-up of a layout's text printer cancelled: the layout stops there.
void TF_Nota_Faturada::RDprintCancel(rtl::TObject*) { throw rtl::EAbort(); }

void TF_Nota_Faturada::ExecutaRotinaImpressao(const std::string& Rotina) {
    using TRotinaNota = void (*)(TF_Nota_Faturada**);
    const TRotinaNota rotina = U_Impressao::LocalizaRotina<TRotinaNota>(rtl::Trim(Rotina));
    // The layouts reopen the screen's parameters for the user's company,
    // which may not be the list's. The screen reads them afterwards for the
    // list's company (a new note's series, the seal rules, the divergence
    // lock): however the layout ends, the company the screen had them open
    // for is opened again. A screen with none open has nothing to get back.
    db::TQuery& par = *Q_Parametros;
    const bool aberta = par.Active();
    const rtl::Variant empresa = par.ParamByName("CODIGO_EMPRESA").Value();
    rtl::TFinally restaura([&par, aberta, empresa] {
        if (!aberta) return;
        par.Close();
        par.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
        par.Open();
    });
    rotina(&F_Nota_Faturada);
}

// ---- print notes -------------------------------------------------------------------

void TF_Nota_Faturada::b_imprime_notaClick(rtl::TObject*) {
    if (!SelecaoValida()) return;
    db::TDataSet& nf = *Q_Nota_Fiscal;
    std::vector<double> notasNFe;
    clausula_in.clear();
    bool geraDocumento = false;
    U_KORVA::LimpaClausulaIn(0);
    const bool frig = LinhaFrigorifico();
    const bool confirmado = PercorreSelecionadas(*DBGrid1, nf, [&] {
        const std::string situacao = TextoCampo(&nf, "SITUACAO");
        if (situacao == "C" || situacao == "R") return true;
        const double id = NumeroCampo(&nf, "SEQUENCIAL_NOTA_SAIDA");
        if (frig)
            U_KORVA::InsereClausulaIn(0, id);
        else
            Acrescenta(clausula_in, id);
        const int semValor = int(NumeroCampo(&nf, "GERA_DOC_SEM_VALIDADE_FISCAL"));
        if (utiliza_nfe == 1 && (tipo_ambiente == 2 || (tipo_ambiente == 1 && semValor == 0))) notasNFe.push_back(id);
        if (utiliza_nfe == 1 && tipo_ambiente == 1 && semValor == 1) {
            geraDocumento = true;
            // The document report reads key 0; the other lines keep their
            // notes there too, since in production no layout reads key 0.
            if (!frig) U_KORVA::InsereClausulaIn(0, id);
        }
        // An order billed in Brazil with titles: its note against them.
        if (frig && TextoCampo(&nf, "CODIGO_PAIS") == "55" && TextoCampo(&nf, "OPERACAO_PEDIDO") != "B" &&
            NumeroCampo(&nf, "EXISTE_TITULO") != 0)
            return ConfereValorTitulos();
        return true;
    });
    if (!confirmado) return;

    std::unique_ptr<TF_Numero_Nota, void (*)(TF_Numero_Nota*)> dialogo(vcl::CreateForm<TF_Numero_Nota>(this),
                                                                       [](TF_Numero_Nota* f) { f->Release(); });
    // A number cancelled or refused prints nothing, and the list is
    // refreshed all the same.
    const bool imprime = controla_formulario <= 0 || PerguntaNumeroInicial(*dialogo);
    if (imprime) {
        const double inicial = controla_formulario <= 0 ? -1 : numero_nota_inicial;
        if (utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2)) {
            if (U_nota_faturada::GeraArquivoNFe) U_nota_faturada::GeraArquivoNFe(*this, notasNFe, "F", inicial, 1);
            if (geraDocumento) U_Preview::MostraRelatorio(this, ppReport_Doc);
        }
        if (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2)) {
            try {
                ExecutaRotinaImpressao(RotinaConfigurada("IMPRIME_NOTA_SAIDA"));
            } catch (const ErroCarregandoDll&) {
                vcl::MessageDlg(kFalhaNotas, vcl::mtError, {vcl::mbOK}, 0);
            }
        }
    }
    dialogo.reset();
    Ativa_Query(Q_Nota_Fiscal->ParamByName("romaneio").AsFloat());
}

// The current note's order: its first note's total against its titles.
bool TF_Nota_Faturada::ConfereValorTitulos() {
    const rtl::Variant pedido = Q_Nota_Fiscal->FieldByName("SEQUENCIAL_PEDIDO").Value();
    for (db::TQuery* q : {Q_ConferePedido, Q_ConfereTitulo}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
        q->Open();
    }
    const double nota = NumeroCampo(Q_ConferePedido, "VALOR_1");
    const double titulos = NumeroCampo(Q_ConfereTitulo, "VALOR_1");
    // Amounts in cents: binary fractions of equal sums must not differ.
    if (rtl::FormatFloat("0.00", nota) == rtl::FormatFloat("0.00", titulos)) return true;

    const bool trava = int(NumeroCampo(Q_Parametros, "TRAVAR_FAT_VALOR_DIVERGENTE")) == 1;
    std::unique_ptr<TF_Faturamento_Mensagem, void (*)(TF_Faturamento_Mensagem*)> m(
        vcl::CreateForm<TF_Faturamento_Mensagem>(this), [](TF_Faturamento_Mensagem* f) { f->Release(); });
    m->Label1->SetCaption("O Valor do Pedido " + rtl::FloatToStr(pedido.AsFloat()) + " (R$ " +
                          rtl::FormatFloat("###,###,##0.00", nota) + ") não confere ");
    const std::string segunda = "com o valor do Título (R$ " + rtl::FormatFloat("###,###,##0.00", titulos) + ")!";
    if (trava) {
        m->Label2->SetCaption(segunda);
        m->BitBtn3->SetVisible(false);
        m->BitBtn2->SetCaption("&Sair");
        m->BitBtn2->Font.Color = vcl::clBlack;
        m->BitBtn2->Left = 240;
    } else {
        m->Label2->SetCaption(segunda + " Deseja continuar?");
        m->BitBtn2->Font.Color = vcl::clRed;
        m->BitBtn2->Left = 320;
    }
    m->ShowModal();
    return m->confirma;
}

// The first form number: the suggestion, the typed number and its checks.
// False stops the print.
bool TF_Nota_Faturada::PerguntaNumeroInicial(TF_Numero_Nota& dialogo) {
    db::TDataSet& nf = *Q_Nota_Fiscal;
    // The list's notes are its company's.
    const double empresa = NumeroCampo(&nf, "CODIGO_EMPRESA");
    const bool numeroNFe = utiliza_nfe != 0 && !(utiliza_nfe == 1 && tipo_ambiente == 2);
    const rtl::Variant serie = nf.FieldByName("SERIE_CATEGORIA").Value();
    const rtl::Variant especie = nf.FieldByName("ESPECIE_CATEGORIA").Value();
    rtl::Variant sugestao;
    if (numeroNFe)
        sugestao = Consulta(this, {" Select /*PRG#4492*/ korva_mat.gerar_numero_nfe(:codigo_empresa,'NS') Nota_Saida ",
                                   " from dual"},
                            {{"codigo_empresa", empresa}});
    else if (!LinhaFrigorifico())
        sugestao = Consulta(this,
                            {"SELECT /*PRG#4492*/ NVL(MAX(SEQUENCIA_NOTA), 0) + 1 NOTA_SAIDA",
                             "  FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA",
                             " WHERE CODIGO_EMPRESA = :codigo_empresa"},
                            {{"codigo_empresa", empresa}});
    else
        sugestao = Consulta(this,
                            {"SELECT /*PRG#4492*/ NVL(MAX(NOTA_SAIDA), 0) + 1 NOTA_SAIDA",
                             "  FROM KORVA_MAT.NOTA_SAIDA",
                             " WHERE CODIGO_EMPRESA = :codigo_empresa",
                             "   AND NVL(SERIE, ' ') = NVL(:serie, ' ')",
                             "   AND NVL(ESPECIE, ' ') = NVL(:especie, ' ')"},
                            {{"codigo_empresa", empresa}, {"serie", serie}, {"especie", especie}});
    v_numero_aux = sugestao.IsNullOrEmpty() ? 0 : sugestao.AsFloat();

    dialogo.ShowModal();
    // A cancelled dialog prints nothing: nothing to check or confirm.
    if (!dialogo.ok) return false;
    if (!rtl::TryStrToFloat(rtl::Trim(v_aux), numero_nota_inicial)) {
        vcl::MessageDlg("Número Inválido!", vcl::mtWarning, {vcl::mbOK}, 0);
        return false;
    }
    if (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2)) {
        if (numero_nota_inicial != v_numero_aux &&
            vcl::MessageDlg("A última Nota de Saída impressa foi a " + rtl::FloatToStr(v_numero_aux) + "\r" +
                                "Confirma a Impressão da Nota de número: " + rtl::FloatToStr(numero_nota_inicial) +
                                "?",
                            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
            return false;
        if (LinhaFrigorifico()) {
            const rtl::Variant usadas = Consulta(this,
                                                 {"SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE",
                                                  "  FROM KORVA_MAT.NOTA_SAIDA",
                                                  " WHERE CODIGO_EMPRESA = :codigo_empresa",
                                                  "   AND NOTA_SAIDA = :nota",
                                                  "   AND NVL(SERIE, ' ') = NVL(:serie, ' ')",
                                                  "   AND NVL(ESPECIE, ' ') = NVL(:especie, ' ')"},
                                                 {{"codigo_empresa", empresa},
                                                  {"nota", numero_nota_inicial},
                                                  {"serie", serie},
                                                  {"especie", especie}});
            if (usadas.AsFloat() > 0) {
                vcl::MessageDlg(" Já existe uma Nota impressa com este mesmo número!", vcl::mtError, {vcl::mbOK}, 0);
                return false;
            }
        }
    }
    return true;
}

// ---- duplicatas and bank slips ----------------------------------------------------------

void TF_Nota_Faturada::b_imprime_duplicataClick(rtl::TObject*) {
    if (DBGrid1->SelectedRows.Count() == 0) {
        vcl::MessageDlg(kSelecioneDuplicatas, vcl::mtInformation, {vcl::mbOK}, 0);
        return;
    }
    U_KORVA::LimpaClausulaIn(1);
    clausula_in.clear();
    U_KORVA::LimpaClausulaIn(0);
    // Layouts that print by title (Holvar) read the notes' titles under key 2.
    U_KORVA::LimpaClausulaIn(2);
    const bool frig = LinhaFrigorifico();
    db::TDataSet& nf = *Q_Nota_Fiscal;
    PercorreSelecionadas(*DBGrid1, nf, [&] {
        const double id = NumeroCampo(&nf, "SEQUENCIAL_NOTA_SAIDA");
        U_KORVA::InsereClausulaIn(1, id);
        if (frig)
            U_KORVA::InsereClausulaIn(0, id);
        else
            Acrescenta(clausula_in, id);
        for (double titulo : TitulosDaNota(id)) U_KORVA::InsereClausulaIn(2, titulo);
        return true;
    });
    VerificouCondEspeciais = false;
    try {
        // The duplicata exports read the calling form as a component (a
        // fiscal-document manager's form comes to them too).
        rtl::TComponent* formulario = F_Nota_Faturada;
        U_Impressao::LocalizaRotina<void (*)(rtl::TComponent**)>(rtl::Trim(RotinaConfigurada("IMPRIME_DUPLICATA")))(
            &formulario);
    } catch (const ErroCarregandoDll&) {
        vcl::MessageDlg(kFalhaDuplicatas, vcl::mtError, {vcl::mbOK}, 0);
    }
}

void TF_Nota_Faturada::b_imprime_boletoClick(rtl::TObject*) {
    clausula_in.clear();
    if (!U_nota_faturada::ImprimeBoletos) return;
    const double romaneio = Q_Nota_Fiscal->ParamByName("romaneio").AsFloat();
    U_nota_faturada::ImprimeBoletos(*this, NumeroCampo(Q_Nota_Fiscal, "CODIGO_EMPRESA"), ListaDovozedaOuDistribuicao(),
                                    romaneio, rtl::DateOf(U_KORVA::RetornaDataServidor()));
}

// ---- the document without fiscal value -------------------------------------------------

void TF_Nota_Faturada::ppReport_DocBeforePrint(rtl::TObject*) {
    Q_Doc->Close();
    Q_Doc->Open();
    if (ppImage_Doc->Tag == 0) {
        // A logo that cannot be read leaves the report without one.
        try {
            if (auto logo = U_KORVA::RetornaLogotipo()) ppImage_Doc->Picture = *logo;
        } catch (const std::exception&) {
        }
        ppImage_Doc->Tag = 1;
    }
}

void TF_Nota_Faturada::ppReport_DocHeaderBeforePrint(rtl::TObject*) {
    const rtl::Variant nota = Q_Doc->FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
    // Each list is a set of column memos filled row by row, so that the
    // columns of a row stay on one line.
    auto preenche = [&](db::TQuery* q, const std::vector<rpt::TppMemo*>& memos,
                        std::initializer_list<std::pair<const char*, const char*>> colunas) {
        q->Close();
        q->ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(nota);
        q->Open();
        for (rpt::TppMemo* m : memos) m->Lines.Clear();
        for (q->First(); !q->Eof(); q->Next()) {
            size_t i = 0;
            for (const auto& [campo, formato] : colunas) {
                const db::TField& f = q->FieldByName(campo);
                std::string t = f.IsNull() ? std::string()
                                : *formato == 'd' ? rtl::FormatDateTime("dd/mm/yyyy", f.AsDateTime())
                                : *formato         ? rtl::FormatFloat(formato, f.AsFloat())
                                                   : f.AsString();
                memos[i++]->Lines.Add(t);
            }
        }
    };
    preenche(Q_Tit, ppMemos_Tit, {{"NUMERO_TITULO", ""}, {"DATA_VENCIMENTO", "d"}, {"VALOR", "#,##0.00"}});
    preenche(Q_Item, ppMemos_Item,
             {{"CODIGO_PRODUTO", ""},
              {"DESCRICAO", ""},
              {"QUANTIDADE", "#,##0.###"},
              {"UNIDADE", ""},
              {"PESO", "#,##0.000"},
              {"VALOR_UNITARIO", "#,##0.0000"},
              {"CODIGO_SITUACAO_TRIBUTARIA", ""},
              {"ALIQUOTA_ICMS", "#,##0.00"},
              {"VALOR_TOTAL", "#,##0.00"}});
}

void TF_Nota_Faturada::ppReport_DocPrintingComplete(rtl::TObject*) {
    std::unique_ptr<db::TQuery, void (*)(db::TQuery*)> q(new db::TQuery(this), [](db::TQuery* x) { x->Free(); });
    Linhas(q.get(), {"UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA NS",
                     "   SET NS.SITUACAO = 'I'",
                     " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)",
                     "   AND EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO CP",
                     "                WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO",
                     "                  AND CP.GERA_DOC_SEM_VALIDADE_FISCAL = 1)"});
    q->ExecSQL();
}

namespace nf_impressao {

rpt::TppLabel* RotuloDoc(rtl::TComponent* dono, rpt::TBand* banda, double l, double t, double w, const char* texto,
                         int tamanho = 7) {
    return rpt::NovoRotulo(dono, banda, l, t, w, texto, tamanho);
}

rpt::TppDBText* CampoDoc(rtl::TComponent* dono, rpt::TBand* banda, double l, double t, double w, const char* campo,
                         const char* formato = "", int tamanho = 8) {
    return rpt::NovoCampo(dono, banda, l, t, w, campo, formato, tamanho);
}

// A column of a list: its title and the memo that takes its rows.
rpt::TppMemo* ColunaDoc(rtl::TComponent* dono, rpt::TBand* banda, double l, double t, double w, const char* titulo,
                        bool direita) {
    return rpt::NovaColuna(dono, banda, l, t, w, titulo, direita, 7);
}

}  // namespace nf_impressao

// ---- creation: print queries, document report, print buttons ------------------------

void TF_Nota_Faturada::ConfiguraImpressao() {
    // The note header the layouts print: they add the note filter and the
    // ordering after these conditions, naming the note NOTA_SAIDA.
    Linhas(Q_Imprime_Nota,
           {"SELECT /*PRG#4492*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.NOTA_SAIDA,",
            "       NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.SEQUENCIAL_ROMANEIO, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.ORIGEM,",
            "       NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA,",
            "       TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA,",
            "       NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.FRETE, NOTA_SAIDA.ALIQUOTA_FRETE,",
            "       NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.DESCONTO, NOTA_SAIDA.QUANTIDADE_VOLUMES,",
            "       NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.PESO_BRUTO,",
            "       NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO, NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA_PEDIDO_NOTA,",
            "       NOTA_SAIDA.OBSERVACOES, NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES_ADICIONAIS,",
            "       NOTA_SAIDA.SELO_FISCAL, NOTA_SAIDA.CODIGO_CLIENTE, NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA,",
            "       NOTA_SAIDA.SEQUENCIAL_CONDICAO_PAGAMENTO, NOTA_SAIDA.ID_NOTA_FISCAL,",
            // The form's freight box: 1 by the issuer (also unset), 2 by the
            // recipient, 3 none.
            "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'F', '2', 'S', '3', '1') TIPO_FRETE,",
            "       NVL(NOTA_SAIDA.PLACA_VEICULO, NVL(ROMANEIO.PLACA_VEICULO, TRANSPORTADORA.PLACA_VEICULO)) PLACA_VEICULO,",
            "       KORVA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,",
            "       KORVA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,",
            "       CPG.CODIGO_CONDICAO_PAGAMENTO, CPG.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,",
            "       (SELECT MAX(PC.QUANTIDADE_DIAS) FROM KORVA_VEN.PARCELA_CONDICAO PC",
            "         WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = NOTA_SAIDA.SEQUENCIAL_CONDICAO_PAGAMENTO) DIAS_CONDICAO_PAGAMENTO,",
            "       CLIENTE.RAZAO_SOCIAL NOME_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA,",
            "       CLIENTE.RAZAO_SOCIAL NOME_ENTIDADE_CLIENTE,",
            "       CLIENTE.TIPO_PESSOA, CLIENTE.CGC CGC_CLIENTE, CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE,",
            "       CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_CLIENTE,",
            "       TRIM(CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO) ENDERECO_CLIENTE, CLIENTE.NUMERO NUMERO_CLIENTE,",
            "       CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.UF UF_CLIENTE,",
            "       CLIENTE.CEP CEP_CLIENTE, CLIENTE.FONE FONE_CLIENTE, CLIENTE.SUFRAMA, CLIENTE.DATA_VALIDADE_SUFRAMA,",
            "       LE.DESCRICAO NOME_ENTREGA, LE.DESCRICAO FILIAL_LOCAL_ENTREGA, LE.ENDERECO ENDERECO_ENTREGA, LE.NUMERO NUMERO_ENTREGA,",
            "       LE.BAIRRO BAIRRO_ENTREGA, LE.CIDADE CIDADE_ENTREGA, LE.UF UF_ENTREGA, LE.CEP CEP_ENTREGA,",
            "       R.CODIGO_REPRESENTANTE, R.NOME NOME_REPRESENTANTE, R.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE,",
            "       R.FONE FONE_REPRESENTANTE, R.NOME_FANTASIA REPRESENTANTE_FANTASIA, PEDIDO.ORDEM_CARREGAMENTO,",
            "       PEDIDO.OBSERVACAO_NOTA, PEDIDO.PEDIDO_CLIENTE, ROMANEIO.TIPO_TRANSPORTE,",
            // The freight's ICMS at the note's freight rate (none without a rate).
            "       ROUND(NOTA_SAIDA.FRETE * NOTA_SAIDA.ALIQUOTA_FRETE / 100, 2) VALOR_ICMS_FRETE,",
            // The first loading order of the note's load list.
            "       (SELECT MIN(P2.ORDEM_CARREGAMENTO) FROM KORVA_VEN.PEDIDO P2",
            "         WHERE P2.SEQUENCIAL_ROMANEIO = NOTA_SAIDA.SEQUENCIAL_ROMANEIO) MENOR_ORDEM_CARREGAMENTO,",
            "       CP.DESCRICAO DESCRICAO_CATEGORIA, CP.OPERACAO OPERACAO_PEDIDO, CP.SERIE SERIE_CATEGORIA,",
            "       CP.ESPECIE ESPECIE_CATEGORIA, NVL(CP.VALIDA_SUFRAMA, 0) VALIDA_SUFRAMA,",
            "       NVL(CP.VENDA_ORGAO_PUBLICO, 0) VENDA_ORGAO_PUBLICO,",
            "       TRANSPORTADORA.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, TRANSPORTADORA.CGC CGC_TRANSPORTADORA,",
            "       TRIM(TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO) ENDERECO_TRANSPORTADORA,",
            "       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,",
            "       TRANSPORTADORA.UF UF_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,",
            "       TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA, TRANSPORTADORA.TIPO_PESSOA TIPO_PESSOA_TRANSP,",
            "       PEDIDO.NUMERO_PEDIDO, PEDIDO.SEQUENCIAL_ROMANEIO ROMANEIO_PEDIDO,",
            "       NVL(PEDIDO.DESCONTO_PROMOCIONAL, 0) DESCONTO_PROMOCIONAL, PEDIDO.SEQUENCIAL_REGIAO_VENDA,",
            "       PEDIDO.DATA_EMISSAO DATA_PEDIDO, NVL(CP.DESTACA_ICMS, 1) DESTACA_ICMS,",
            "       NVL(CP.CATEGORIA_SEROSA, 0) CATEGORIA_SEROSA, NVL(CP.CALCULA_ICMS_SOBRE_FRETE, 0) CALCULA_ICMS_SOBRE_FRETE,",
            // The tax totals as the note's tax lines add them up.
            "       KORVA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,",
            "       KORVA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,",
            "       KORVA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_ICMS,",
            "       KORVA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,",
            "       KORVA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO,",
            "       KORVA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_ICMS_SUBSTITUICAO,",
            "       (SELECT NVL(SUM(TS.IMPOSTO_DEBITADO), 0) FROM KORVA_FIS.TRIBUTACAO_SAIDA TS",
            "         WHERE TS.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
            "           AND TS.CODIGO_TIPO_IMPOSTO = 2) VALOR_TOTAL_IPI,",
            "       (SELECT NVL(SUM(TS.IMPOSTO_DEBITADO), 0) FROM KORVA_FIS.TRIBUTACAO_SAIDA TS",
            "         WHERE TS.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
            "           AND TS.CODIGO_TIPO_IMPOSTO = 2) VALOR_IPI,",
            "       (SELECT MAX(K.CONTROLA_FORMULARIO) FROM KORVA.CONFIG_KORVA K) CONTROLA_FORMULARIO,",
            "       (SELECT MAX(K.CALCULO_FATURAMENTO) FROM KORVA.CONFIG_KORVA K) CALCULO_FATURAMENTO",
            "  FROM KORVA_MAT.NOTA_SAIDA NOTA_SAIDA, KORVA_VEN.PEDIDO PEDIDO, KORVA_VEN.CONDICAO_PAGAMENTO CPG,",
            "       KORVA_FIN.CLIENTE CLIENTE, KORVA_FIN.LOCAL_ENTREGA LE, KORVA_FIN.REPRESENTANTE R,",
            "       KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_VEN.TRANSPORTADORA TRANSPORTADORA, KORVA_VEN.ROMANEIO ROMANEIO",
            " WHERE PEDIDO.SEQUENCIAL_PEDIDO(+) = NOTA_SAIDA.SEQUENCIAL_PEDIDO",
            "   AND CPG.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = NOTA_SAIDA.SEQUENCIAL_CONDICAO_PAGAMENTO",
            "   AND CLIENTE.CODIGO_CLIENTE(+) = NOTA_SAIDA.CODIGO_CLIENTE",
            "   AND LE.SEQUENCIAL_LOCAL_ENTREGA(+) = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA",
            "   AND R.CODIGO_REPRESENTANTE(+) = PEDIDO.CODIGO_REPRESENTANTE",
            "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO",
            "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA(+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA",
            "   AND ROMANEIO.SEQUENCIAL_ROMANEIO(+) = NOTA_SAIDA.SEQUENCIAL_ROMANEIO"});

    // The note's rows in one statement: its products by code, then the rows
    // without a product by kind (TIPO): 2 discounts, 3 the load's seal, 4 to
    // 6 the body observation in slices of 130, 7 to 9 the delivery place, 10
    // the SUFRAMA discount per ICMS rate, 11 the SUFRAMA code; every row with
    // the note's freight mode, their count and their total.
    ItensDaNota(Q_Item_Nota_Frig);
    for (db::TQuery* q : {Q_Item_Nota_MetodoC, Q_Item_Nota_Geral, Q_Item_Nota_Parvel})
        q->SQL().Assign(Q_Item_Nota_Frig->SQL());
    // The product rows alone, in the older shape (the layouts replace its
    // text before they open it).
    for (db::TQuery* q : {Q_Item_Nota, Q_Item_Nota_Krepa})
        Linhas(q, {"SELECT /*PRG#4492*/ I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO,",
                   "       PR.CODIGO_PRODUTO, PR.CODIGO_MATERIAL, PR.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA,",
                   "       DECODE(C.UF, 'EX', NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO), PR.DESCRICAO) DESCRICAO,",
                   "       CF.CODIGO_NCM CLASSIFICACAO_FISCAL, G.CODIGO_GRUPO_ICMS, PR.SEQUENCIAL_GRUPO_ICMS,",
                   "       I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_NATUREZA_OPERACAO, I.QUANTIDADE, I.PESO, I.PESO_BRUTO,",
                   "       I.VALOR_UNITARIO, I.VALOR_UNITARIO_PAUTA, I.DESCONTO, I.VALOR_TOTAL, I.ALIQUOTA_ICMS,",
                   "       I.ALIQUOTA_REDUCAO, I.SEQUENCIAL_ITEM_PEDIDO, I.ALIQUOTA_IPI, I.VALOR_IPI,",
                   "       NVL(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,",
                   "       I.PESO PESO_LIQUIDO, I.VALOR_TOTAL TOTAL_ITEM, CF.CODIGO_NCM,",
                   "       SUM(I.VALOR_TOTAL) OVER () TOTAL_PRODUTOS, DECODE(NS.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE,",
                   "       (SELECT MIN(L.ID_LOTE) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L",
                   "         WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) LOTE,",
                   "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L",
                   "         WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) CAIXAS",
                   "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PRODUTO PR,",
                   "       KORVA_FIN.CLIENTE C, KORVA_FIS.CLASSIFICACAO_FISCAL CF, KORVA_VEN.GRUPO_ICMS G",
                   " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                   "   AND NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
                   "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                   "   AND C.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE",
                   "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = PR.ID_CLASSIFICACAO_FISCAL",
                   "   AND G.SEQUENCIAL_GRUPO_ICMS(+) = PR.SEQUENCIAL_GRUPO_ICMS",
                   " ORDER BY DESCRICAO, I.ID_ITEM_SAIDA_PRODUTO"});
    // Holvar's rows: the products (ID_ITEM_SAIDA_PRODUTO not 0), then the
    // discounts (their name and value) and the ICMS groups' observations,
    // both with 0 in place of the item.
    Q_Item_Nota_Holvar->SQL().Clear();
    for (const std::string& l : std::initializer_list<std::string>{
             "SELECT /*PRG#4492*/ V.* FROM (",
            "SELECT 1 TIPO, I.ID_ITEM_SAIDA_PRODUTO, M.CODIGO_GRUPO, PR.CODIGO_PRODUTO,",
            "       SUBSTR(DECODE(C.UF, 'EX', NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO), PR.DESCRICAO), 1, 50) NOME_PRODUTO,",
            "       I.QUANTIDADE, I.CODIGO_SITUACAO_TRIBUTARIA,",
            "       NVL(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,",
            "       I.PESO PESO_LIQUIDO, I.VALOR_UNITARIO, I.VALOR_TOTAL VALOR_TOTAL_PRODUTO, I.ALIQUOTA_ICMS,",
            "       I.ALIQUOTA_IPI, I.VALOR_IPI, CAST(NULL AS VARCHAR2(2000)) OBSERVACAO",
            "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PRODUTO PR,",
            "       KORVA_FIN.CLIENTE C, KORVA_MAT.MATERIAL M",
            " WHERE I.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
            "   AND NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
            "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
            "   AND C.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE",
            "   AND M.CODIGO_MATERIAL(+) = PR.CODIGO_MATERIAL",
            "UNION ALL",
            "SELECT 2, 0, NULL, NULL,",
            "       DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'CO', 'DESCONTO CONCEDIDO', 'ES', 'DESCONTO ESPECIAL',",
            "              'SF', 'DESCONTO SUFRAMA', 'DESCONTO') || ' ' || TRIM(TO_CHAR(D.PERCENTUAL, '990.00')) || '%',",
            "       0, NULL, NULL, 0, 0, D.VALOR, NULL, NULL, 0, NULL",
            "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D",
            " WHERE D.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
            "UNION ALL",
            "SELECT DISTINCT 3, 0, NULL, NULL, NULL, 0, NULL, NULL, 0, 0, 0, NULL, NULL, 0, G.OBSERVACAO",
            GruposComObservacao("seq_nota"),
            ") V",
            " ORDER BY V.TIPO, V.CODIGO_PRODUTO, V.ID_ITEM_SAIDA_PRODUTO, V.NOME_PRODUTO, V.OBSERVACAO"})
        Q_Item_Nota_Holvar->SQL().Add(l);
    // The note's rows for the Lomeva and Brastel forms: its products
    // (ID_ITEM_SAIDA_PRODUTO not 0, the product's own observation), then,
    // with 0 in place of the item and their text in OBSERVACAO, its
    // discounts, the ICMS groups' observations, the note's body observation
    // and the substitution base and tax.
    const std::string real = "REPLACE(TO_CHAR(%s, 'FM9999999990.00'), '.', ',')";
    auto emReais = [&](const std::string& v) { return U_KORVA::SubstituiTexto(real, "%s", v); };
    const std::string semItem = "0, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL, NULL, ";
    Q_Item_Pedido->SQL().Clear();
    for (const std::string& l : std::initializer_list<std::string>{
             "SELECT /*PRG#4492*/ V.* FROM (",
            "SELECT 1 TIPO, I.ID_ITEM_SAIDA_PRODUTO, PR.CODIGO_PRODUTO,",
            "       SUBSTR(DECODE(C.UF, 'EX', NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO), PR.DESCRICAO), 1, 50) NOME_PRODUTO,",
            "       LI.DESCRICAO NOME_LINHA, CF.CODIGO_NCM CLASSIFICACAO_FISCAL, I.CODIGO_SITUACAO_TRIBUTARIA,",
            "       NVL(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,",
            "       I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL VALOR_TOTAL_PRODUTO, I.ALIQUOTA_ICMS,",
            "       PR.OBSERVACAO OBSERVACAO_PRODUTO, CAST(NULL AS VARCHAR2(2000)) OBSERVACAO",
            "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PRODUTO PR,",
            "       KORVA_FIN.CLIENTE C, KORVA_VEN.LINHA LI, KORVA_FIS.CLASSIFICACAO_FISCAL CF",
            " WHERE I.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
            "   AND NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
            "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
            "   AND C.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE",
            "   AND LI.SEQUENCIAL_LINHA(+) = PR.SEQUENCIAL_LINHA",
            "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = PR.ID_CLASSIFICACAO_FISCAL",
            "UNION ALL",
            "SELECT 2, " + semItem,
            "       DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'CO', 'DESCONTO CONCEDIDO', 'ES', 'DESCONTO ESPECIAL',",
            "              'SF', 'DESCONTO SUFRAMA', 'DESCONTO') || ' R$ ' || " + emReais("D.VALOR"),
            "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D",
            " WHERE D.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
            "UNION ALL",
            "SELECT DISTINCT 3, " + semItem + "G.OBSERVACAO",
            GruposComObservacao("seq_nota"),
            "UNION ALL",
            "SELECT 4, " + semItem + "NS.OBSERVACOES_CORPO",
            "  FROM KORVA_MAT.NOTA_SAIDA NS",
            " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
            "   AND NS.OBSERVACOES_CORPO IS NOT NULL",
            "UNION ALL",
            "SELECT 5, " + semItem + "'BASE CALC. ICMS SUBST. R$ ' || " +
                emReais("KORVA_FIS.BASE_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA)") + " || '  ICMS SUBST. R$ ' || " +
                emReais("KORVA_FIS.VALOR_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA)"),
            "  FROM KORVA_MAT.NOTA_SAIDA NS",
            " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
            "   AND KORVA_FIS.BASE_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA) > 0",
            ") V",
            " ORDER BY V.TIPO, V.CODIGO_PRODUTO, V.ID_ITEM_SAIDA_PRODUTO, V.OBSERVACAO"})
        Q_Item_Pedido->SQL().Add(l);

    // The note's receivable titles; the due date is the first one agreed
    // when the title's collection kind prints it so.
    for (db::TQuery* q : {Q_Fatura, Q_Fatura_Krepa})
        Linhas(q, {"SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,",
                   "       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO),",
                   "              T.DATA_VENCIMENTO) DATA_VENCIMENTO, T.VALOR",
                   "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
                   "       KORVA_FIN.ESPECIE_COBRANCA EC",
                   " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
                   "   AND R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
                   "   AND EC.ID_ESPECIE_COBRANCA(+) = T.ID_ESPECIE_COBRANCA",
                   " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"});

    // The titles that carry the note's number before their two-character
    // suffix, by number; the due date as text ("CONTRA APRESENTACAO" for a
    // title without one).
    Linhas(Q_TituloNota,
           {"SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,",
            "       NVL(TO_CHAR(DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO),",
            "                          T.DATA_VENCIMENTO), 'DD/MM/YYYY'), 'CONTRA APRESENTACAO') VENCIMENTO,",
            "       T.VALOR VALOR_PARCELA",
            "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_MAT.NOTA_SAIDA NS,",
            "       KORVA_FIN.ESPECIE_COBRANCA EC",
            " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
            "   AND R.SEQUENCIAL_NOTA_SAIDA = :Sequencial_Nota_Saida",
            "   AND NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA",
            "   AND SUBSTR(T.NUMERO_TITULO, 1, LENGTH(T.NUMERO_TITULO) - 2) = TO_CHAR(NS.NOTA_SAIDA)",
            "   AND EC.ID_ESPECIE_COBRANCA(+) = T.ID_ESPECIE_COBRANCA",
            " ORDER BY T.NUMERO_TITULO"});

    // The distinct observations of the ICMS groups of the note's items,
    // without line breaks, cut for the layout's observation box.
    const std::pair<db::TQuery*, const char*> observacoes[] = {
        {Q_Observacao, "145"}, {Q_Observacao_MetodoC, "450"}, {Q_ObservacaoDovozeda, "145"}};
    for (const auto& [q, tamanho] : observacoes) {
        Linhas(q, {"SELECT /*PRG#4492*/ DISTINCT"});
        q->SQL().Add("       SUBSTR(REPLACE(REPLACE(G.OBSERVACAO, CHR(13)), CHR(10)), 1, " + std::string(tamanho) +
                     ") OBSERVACAO");
        q->SQL().Add(GruposComObservacao("SEQUENCIAL_NOTA_SAIDA"));
    }

    // Brastel's observation lines: the ICMS groups' observations behind
    // their group's code, the note's observations, the tax notice and the
    // substitution base and tax.
    Q_Obs_Drovani->SQL().Clear();
    for (const std::string& l : std::initializer_list<std::string>{
             "SELECT /*PRG#4492*/ V.OBSERVACAO FROM (",
             "SELECT DISTINCT 1 TIPO, G.CODIGO_GRUPO_ICMS || ' - ' || G.OBSERVACAO OBSERVACAO",
             GruposComObservacao("seq_nota"),
             "UNION ALL",
             "SELECT 2, NS.OBSERVACOES FROM KORVA_MAT.NOTA_SAIDA NS",
             " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq_nota AND NS.OBSERVACOES IS NOT NULL",
             "UNION ALL",
             "SELECT 3, '" + std::string(kAvisoTributos) + "' FROM KORVA_MAT.NOTA_SAIDA NS",
             " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
             "UNION ALL",
             "SELECT 4, 'BASE CALC. ICMS SUBST. R$ ' || " +
                 emReais("KORVA_FIS.BASE_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA)") + " || '  ICMS SUBST. R$ ' || " +
                 emReais("KORVA_FIS.VALOR_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA)"),
             "  FROM KORVA_MAT.NOTA_SAIDA NS",
             " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
             "   AND KORVA_FIS.BASE_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA) > 0",
             ") V",
             " ORDER BY V.TIPO, V.OBSERVACAO"})
        Q_Obs_Drovani->SQL().Add(l);

    // The note's tax summary: ICMS lines, and the IPI apart.
    Linhas(Q_Resumo, {"SELECT /*PRG#4492*/ TS.CODIGO_NATUREZA_OPERACAO, TS.CODIGO_TIPO_TRIBUTACAO, TS.BASE_CALCULO,",
                      "       TS.ALIQUOTA, TS.IMPOSTO_DEBITADO, TS.OBSERVACOES, SUBSTR(TS.OBSERVACOES, 1, 20) OBSERVACAO",
                      "  FROM KORVA_FIS.TRIBUTACAO_SAIDA TS",
                      " WHERE TS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                      "   AND TS.CODIGO_TIPO_IMPOSTO = 1",
                      " ORDER BY TS.CODIGO_NATUREZA_OPERACAO, TS.CODIGO_TIPO_TRIBUTACAO"});
    Linhas(Q_Ipi, {"SELECT /*PRG#4492*/ TS.CODIGO_NATUREZA_OPERACAO, TS.BASE_CALCULO, TS.ALIQUOTA, TS.IMPOSTO_DEBITADO,",
                   "       TS.OBSERVACOES",
                   "  FROM KORVA_FIS.TRIBUTACAO_SAIDA TS",
                   " WHERE TS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                   "   AND TS.CODIGO_TIPO_IMPOSTO = 2"});

    // Freight.
    // The freight price of the destination for a freight mode (a row
    // without a mode serves every mode).
    Linhas(Q_Frete, {"SELECT /*PRG#4492*/ PF.CIDADE, PF.UF, PF.VALOR_FRETE,",
                     "       DECODE(NVL(PF.TIPO_FRETE, :TIPO_FRETE), '1', 1, '2', 2, '3', 3, 0) TIPO_FRETE,",
                     "       NS.ALIQUOTA_FRETE ALIQUOTA_ICMS",
                     "  FROM KORVA_PEC.PRECO_FRETE PF, KORVA_MAT.NOTA_SAIDA NS, KORVA_FIN.CLIENTE C",
                     " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                     "   AND C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
                     "   AND KORVA.SO_NUMERO(C.CEP) BETWEEN PF.CEP_INICIAL AND PF.CEP_FINAL",
                     "   AND NVL(PF.TIPO_FRETE, :TIPO_FRETE) = :TIPO_FRETE"});
    Linhas(Q_Nota_Farinha, {"SELECT /*PRG#4492*/ NS.TIPO_FRETE, SUM(I.QUANTIDADE) QUANTIDADE, SUM(I.PESO) PESO,",
                            "       SUM(I.VALOR_TOTAL) VALOR_TOTAL",
                            "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.ITEM_SAIDA_PRODUTO I",
                            " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                            "   AND I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
                            " GROUP BY NS.TIPO_FRETE"});
    Linhas(Q_PesoFrigorifico, {"SELECT /*PRG#4492*/ NVL(SUM(NS.PESO_BRUTO), 0) PESO_BRUTO, NVL(SUM(NS.FRETE), 0) FRETE",
                               "  FROM KORVA_MAT.NOTA_SAIDA NS",
                               " WHERE NS.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                               "   AND NS.SITUACAO NOT IN ('C', 'R')"});
    Linhas(Q_TipoFrete, {"SELECT /*PRG#4492*/ DISTINCT NS.TIPO_FRETE",
                         "  FROM KORVA_MAT.NOTA_SAIDA NS",
                         " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)"});
    Linhas(Q_PesoNota, {"SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) PESO_LIQUIDO,",
                        "       NVL(SUM(I.PESO + NVL(E.PESO, 0) * I.QUANTIDADE), 0) PESO_BRUTO",
                        "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO PR, KORVA_VEN.EMBALAGEM E",
                        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                        "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                        "   AND E.ID_EMBALAGEM(+) = PR.ID_EMBALAGEM"});

    // Duplicatas: the titles of collection kind "CA" with the customer's
    // address and tax numbers; the layouts add the note filter.
    auto duplicata = [](db::TQuery* q, std::initializer_list<const char*> extra) {
        Linhas(q, {"SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, T.NUMERO_TITULO,",
                   "       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO),",
                   "              T.DATA_VENCIMENTO) DATA_VENCIMENTO,",
                   "       T.DESCONTO, T.VALOR, T.DATA_DESCONTO, T.MORA_DIARIA,",
                   "       nf.SEQUENCIAL_NOTA_SAIDA, nf.NOTA_SAIDA, nf.VALOR_TOTAL VALOR_NOTA_SAIDA,",
                   "       C.RAZAO_SOCIAL, C.ENDERECO || DECODE(C.NUMERO, NULL, NULL, ', ' || C.NUMERO) ENDERECO,",
                   "       C.CEP, C.CGC, C.INSCRICAO_ESTADUAL, C.TIPO_PESSOA, C.CIDADE, C.CIDADE DESCRICAO, C.UF,",
                   "       NVL(C.ENDERECO_COBRANCA, C.ENDERECO) ENDERECO_COBRANCA, NVL(C.CIDADE, '') PRACA_PAGAMENTO,",
                   "       NVL(C.CEP_COBRANCA, C.CEP) CEP_COBRANCA",
                   "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
                   "       KORVA_MAT.NOTA_SAIDA nf, KORVA_FIN.CLIENTE C, KORVA_FIN.ESPECIE_COBRANCA EC",
                   " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
                   "   AND nf.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA",
                   "   AND C.CODIGO_CLIENTE = nf.CODIGO_CLIENTE",
                   "   AND EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
                   "   AND EC.TIPO = 'CA'"});
        for (const char* l : extra) q->SQL().Add(l);
    };
    duplicata(Q_Impressao_Duplicata, {});
    duplicata(Q_Impressao_Duplicata_MetodoC, {});
    // Brastel's: every kind of collection, the value as valor_duplicata
    // beside the note's total, the collection address or the ordinary one.
    Linhas(Q_Impressao_Duplicata_Brastel,
           {"SELECT /*PRG#4492*/ tit.sequencial_titulo_receber, tit.data_emissao, tit.numero_titulo,",
            "       DECODE(e.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(tit.DATA_VENCIMENTO_ORIGINAL, tit.DATA_VENCIMENTO),",
            "              tit.DATA_VENCIMENTO) data_vencimento,",
            "       tit.desconto, tit.valor valor_duplicata, tit.data_desconto, tit.mora_diaria,",
            "       nf.sequencial_nota_saida, nf.nota_saida, nf.valor_total valor_nota_saida,",
            "       cli.razao_social, cli.endereco || ' ' || cli.numero endereco, cli.cep, cli.cgc,",
            "       cli.inscricao_estadual, cli.tipo_pessoa, cli.cidade descricao, cli.uf,",
            "       DECODE(cli.endereco_cobranca, NULL, cli.endereco || ' ' || cli.numero,",
            "              cli.endereco_cobranca || ' ' || cli.numero_cobranca) endereco_cobranca,",
            "       NVL(cli.cidade_cobranca, '') praca_pagamento, NVL(cli.uf_cobranca, '') UF_Cobranca,",
            "       NVL(cli.cep_cobranca, '') CEP_Cobranca",
            "  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER r, KORVA_FIN.TITULO_RECEBER tit, KORVA_MAT.NOTA_SAIDA nf,",
            "       KORVA_FIN.CLIENTE cli, KORVA_FIN.ESPECIE_COBRANCA e",
            " WHERE r.sequencial_titulo_receber = tit.sequencial_titulo_receber",
            "   AND nvl(r.sequencial_nota_saida, nf.sequencial_nota_saida) = nf.sequencial_nota_saida",
            "   AND nvl(r.sequencial_pedido, 0) = nvl(nf.sequencial_pedido, 0)",
            "   AND e.id_especie_cobranca = tit.id_especie_cobranca",
            "   AND cli.codigo_cliente = nf.codigo_cliente",
            "   AND NF.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)"});
    // The meat-trader duplicata: the note itself, numbered "<note>-1", for its total.
    Linhas(Q_Duplicata_Dovozeda,
           {"SELECT /*PRG#4492*/ nf.DATA_EMISSAO, nf.NOTA_SAIDA || '-1' NUMERO_TITULO,",
            "       nf.DATA_EMISSAO + NVL((SELECT MAX(PC.QUANTIDADE_DIAS) FROM KORVA_VEN.PARCELA_CONDICAO PC",
            "                               WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = nf.SEQUENCIAL_CONDICAO_PAGAMENTO), 0)",
            "         DATA_VENCIMENTO,",
            "       0 DESCONTO, nf.VALOR_TOTAL VALOR, NULL DATA_DESCONTO,",
            "       nf.SEQUENCIAL_NOTA_SAIDA, nf.NOTA_SAIDA,",
            "       C.RAZAO_SOCIAL, C.ENDERECO || DECODE(C.NUMERO, NULL, NULL, ', ' || C.NUMERO) ENDERECO,",
            "       C.CEP, C.CGC, C.INSCRICAO_ESTADUAL, C.CIDADE, C.CIDADE DESCRICAO, C.UF",
            "  FROM KORVA_MAT.NOTA_SAIDA nf, KORVA_FIN.CLIENTE C",
            " WHERE C.CODIGO_CLIENTE = nf.CODIGO_CLIENTE"});
    U_nota_faturada::SqlDuplicataSemTitulo(*Linhas(Q_DuplicataSemTitulo, {}));

    // The freight export of the loading list's notes and its sums.
    Linhas(Q_Exportacao_Frete_Osmira,
           {"SELECT /*PRG#4492*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.DATA_EMISSAO, NS.VALOR_TOTAL,",
            "       NS.QUANTIDADE_VOLUMES, NS.PESO_LIQUIDO, NS.PESO_BRUTO, C.RAZAO_SOCIAL, C.CGC, C.CIDADE, C.UF,",
            "       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, RO.PLACA_VEICULO,",
            "       SUM(NS.VALOR_TOTAL) OVER () TOTAL_NOTAS, SUM(NS.QUANTIDADE_VOLUMES) OVER () TOTAL_VOLUMES,",
            "       SUM(NS.PESO_LIQUIDO) OVER () TOTAL_PESO_LIQUIDO",
            "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_FIN.CLIENTE C, KORVA_VEN.TRANSPORTADORA T, KORVA_VEN.ROMANEIO RO",
            " WHERE C.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE",
            "   AND T.SEQUENCIAL_TRANSPORTADORA(+) = NS.SEQUENCIAL_TRANSPORTADORA",
            "   AND RO.SEQUENCIAL_ROMANEIO(+) = NS.SEQUENCIAL_ROMANEIO"});
    Linhas(Q_SomaPesoNotas, {"SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) PESO",
                             "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA NS",
                             " WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"});

    Linhas(Q_Empresa, {"SELECT /*PRG#4492*/ CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA",
                       " WHERE RAMO_ATIVIDADE = 'FRIG' ORDER BY CODIGO_EMPRESA"});
    // The issuing company's state and the state the note goes to.
    Linhas(Q_PesquisaEmpresa, {"SELECT /*PRG#4492*/ E.UF UF_EMPRESA, C.UF UF_NOTA, C.UF UF_CLIENTE",
                               "  FROM KORVA_FIS.EMPRESA E, KORVA_MAT.NOTA_SAIDA NS, KORVA_FIN.CLIENTE C",
                               " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                               "   AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                               "   AND C.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE"});
    Linhas(Q_ManifestoCarga, {"SELECT /*PRG#4492*/ NS.NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA NS",
                              " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
                              " ORDER BY NS.NOTA_SAIDA"});
    Linhas(Q_VerificaPauta, {"SELECT /*PRG#4492*/ IP.PRECO FROM KORVA_VEN.ITEM_PRECO IP",
                             " WHERE IP.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO",
                             "   AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
                             "   AND IP.PRECO > 0"});
    // The ICMS rate and base reduction of a product of an order, by the
    // ICMS group of the order's category and the customer's state.
    Linhas(Q_VerificaReducao, {"SELECT /*PRG#4492*/ G.ALIQUOTA, G.REDUCAO",
                               "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.PRODUTO PR,",
                               "       KORVA_FIN.CLIENTE C, KORVA_MAT.ESTADO ES, KORVA_VEN.ITEM_GRUPO_ICMS G",
                               " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                               "   AND PR.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
                               "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
                               "   AND ES.UF = C.UF",
                               "   AND G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS",
                               "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                               "   AND G.DESTINO = ES.CODIGO_REGIAO_UF"});

    // The value check of a print: the order's first note and its titles.
    Linhas(Q_ConferePedido, {"SELECT /*PRG#4492*/ VALOR_TOTAL VALOR_1 FROM",
                             " (SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA",
                             "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ORDER BY SEQUENCIAL_NOTA_SAIDA)",
                             " WHERE ROWNUM = 1"});
    Linhas(Q_ConfereTitulo, {"SELECT /*PRG#4492*/ NVL(SUM(T.VALOR), 0) VALOR_1",
                             "  FROM KORVA_FIN.TITULO_RECEBER T",
                             " WHERE T.SEQUENCIAL_TITULO_RECEBER IN",
                             "       (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R",
                             "         WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"});

    // The document without fiscal value.
    Linhas(Q_Doc,
           {"SELECT /*PRG#4492*/ NS.SEQUENCIAL_NOTA_SAIDA, TO_CHAR(NS.NOTA_SAIDA, 'FM00000000') NUMERO, NS.SERIE,",
            "       NS.DATA_EMISSAO, NS.DATA_SAIDA, TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_IMPRESSAO,",
            "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,",
            "       E.ENDERECO || DECODE(E.NUMERO, NULL, NULL, ', ' || E.NUMERO) ENDERECO_EMPRESA, E.BAIRRO BAIRRO_EMPRESA,",
            "       E.CEP || ' - ' || E.CIDADE || '/' || E.UF CEP_CIDADE_EMPRESA, E.FONE FONE_EMPRESA, E.FAX FAX_EMPRESA,",
            "       E.SITE SITE_EMPRESA, E.CGC CGC_EMPRESA,",
            "       C.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE,",
            "       C.INSCRICAO_ESTADUAL INSCRICAO_CLIENTE,",
            "       C.ENDERECO || DECODE(C.NUMERO, NULL, NULL, ', ' || C.NUMERO) ENDERECO_CLIENTE, C.BAIRRO BAIRRO_CLIENTE,",
            "       C.CEP CEP_CLIENTE, C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE,",
            "       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA,",
            "       DECODE(NS.TIPO_FRETE, 'C', 1, 'F', 2) TIPO_FRETE, RO.PLACA_VEICULO,",
            "       NS.QUANTIDADE_VOLUMES, NS.ESPECIE_VOLUMES, NS.MARCA, NS.PESO_BRUTO, NS.PESO_LIQUIDO,",
            "       NS.TOTAL_PRODUTOS, NS.FRETE, NS.VALOR_TOTAL",
            "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_FIS.EMPRESA E,",
            "       KORVA_FIN.CLIENTE C, KORVA_VEN.TRANSPORTADORA T, KORVA_VEN.ROMANEIO RO",
            " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)",
            "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO",
            "   AND CP.GERA_DOC_SEM_VALIDADE_FISCAL = 1",
            "   AND E.CODIGO_EMPRESA(+) = NS.CODIGO_EMPRESA",
            "   AND C.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE",
            "   AND T.SEQUENCIAL_TRANSPORTADORA(+) = NS.SEQUENCIAL_TRANSPORTADORA",
            "   AND RO.SEQUENCIAL_ROMANEIO(+) = NS.SEQUENCIAL_ROMANEIO",
            " ORDER BY NS.NOTA_SAIDA"});
    // A title in another currency prints at the index's value on the issue day.
    Linhas(Q_Tit,
           {"SELECT /*PRG#4492*/ T.NUMERO_TITULO,",
            "       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,",
            "       ROUND(T.VALOR * NVL(KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, NS.DATA_EMISSAO), 1), 2) VALOR",
            "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,",
            "       KORVA_MAT.NOTA_SAIDA NS, KORVA_FIN.ESPECIE_COBRANCA EC",
            " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
            "   AND R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
            "   AND NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA",
            "   AND EC.ID_ESPECIE_COBRANCA(+) = T.ID_ESPECIE_COBRANCA",
            " ORDER BY 2, T.NUMERO_TITULO"});
    // Square metres and litres are sold by quantity, the rest by weight; a
    // half cent to the even cent, as the item's stored value.
    const std::string totalItem =
        "       " +
        billing_detail::CentavoPar("DECODE(PR.CODIGO_UNIDADE_MEDIDA, 'm2', I.QUANTIDADE, 'lt', I.QUANTIDADE, I.PESO)"
                                   " * I.VALOR_UNITARIO");
    Linhas(Q_Item,
           {"SELECT /*PRG#4492*/ PR.CODIGO_PRODUTO, PR.DESCRICAO, I.QUANTIDADE, PR.CODIGO_UNIDADE_MEDIDA UNIDADE,",
            "       DECODE(PR.CODIGO_UNIDADE_MEDIDA, 'm2', I.QUANTIDADE, 'lt', I.QUANTIDADE, I.PESO) PESO,",
            "       I.VALOR_UNITARIO, I.CODIGO_SITUACAO_TRIBUTARIA, I.ALIQUOTA_ICMS,", totalItem.c_str(),
            "         VALOR_TOTAL",
            "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO PR",
            " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
            "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
            " ORDER BY PR.DESCRICAO, I.ID_ITEM_SAIDA_PRODUTO"});

    // The report: one block per note with the company, the note, the
    // customer, the carrier, its titles and its items.
    ppDB_Doc->SetDataSource(DS_Doc);
    ppDB_Tit->SetDataSource(DS_Tit);
    ppDB_Item->SetDataSource(DS_Item);
    rpt::TppReport& r = *ppReport_Doc;
    r.DataPipeline = ppDB_Doc;
    r.Title = "Documento";
    r.Page.PaperWidth = rpt::MmToUnits(210);
    r.Page.PaperHeight = rpt::MmToUnits(297);
    r.Page.SetMargins(rpt::MmToUnits(8));
    const double w = r.Page.PrintableWidth();
    auto* banda = new rpt::TppDetailBand(this, &r);
    ppImage_Doc = new rpt::TppImage(this);
    ppImage_Doc->SetName("ppImage_Doc");
    ppImage_Doc->SetBand(banda);
    ppImage_Doc->Width = 110;
    ppImage_Doc->Height = 60;
    ppImage_Doc->Stretch = true;
    ppImage_Doc->MaintainAspectRatio = true;
    CampoDoc(this, banda, 120, 0, w - 290, "RAZAO_SOCIAL_EMPRESA", "", 11)->Font.Style = {vcl::fsBold};
    CampoDoc(this, banda, 120, 18, w - 290, "ENDERECO_EMPRESA");
    CampoDoc(this, banda, 120, 30, w - 290, "CEP_CIDADE_EMPRESA");
    RotuloDoc(this, banda, 120, 42, 30, "Fone:");
    CampoDoc(this, banda, 150, 42, 100, "FONE_EMPRESA");
    RotuloDoc(this, banda, 255, 42, 25, "Fax:");
    CampoDoc(this, banda, 280, 42, 100, "FAX_EMPRESA");
    CampoDoc(this, banda, 120, 54, w - 290, "SITE_EMPRESA");
    RotuloDoc(this, banda, w - 160, 0, 160, "DOCUMENTO Nº", 10);
    CampoDoc(this, banda, w - 160, 16, 100, "NUMERO", "", 11)->Font.Style = {vcl::fsBold};
    RotuloDoc(this, banda, w - 60, 16, 30, "Série");
    CampoDoc(this, banda, w - 30, 16, 30, "SERIE");
    RotuloDoc(this, banda, w - 160, 32, 60, "Emissão:");
    CampoDoc(this, banda, w - 100, 32, 100, "DATA_EMISSAO", "dd/mm/yyyy");
    RotuloDoc(this, banda, w - 160, 44, 60, "Saída:");
    CampoDoc(this, banda, w - 100, 44, 100, "DATA_SAIDA", "dd/mm/yyyy");
    RotuloDoc(this, banda, w - 160, 56, 60, "Hora:");
    CampoDoc(this, banda, w - 100, 56, 100, "HORA_IMPRESSAO");

    RotuloDoc(this, banda, 0, 76, 80, "DESTINATÁRIO");
    CampoDoc(this, banda, 0, 88, w - 200, "RAZAO_SOCIAL_CLIENTE");
    RotuloDoc(this, banda, w - 195, 88, 35, "CNPJ:");
    CampoDoc(this, banda, w - 160, 88, 160, "CGC_CLIENTE");
    CampoDoc(this, banda, 0, 100, w - 200, "ENDERECO_CLIENTE");
    RotuloDoc(this, banda, w - 195, 100, 35, "I.E.:");
    CampoDoc(this, banda, w - 160, 100, 160, "INSCRICAO_CLIENTE");
    CampoDoc(this, banda, 0, 112, 200, "BAIRRO_CLIENTE");
    CampoDoc(this, banda, 205, 112, 80, "CEP_CLIENTE");
    CampoDoc(this, banda, 290, 112, 200, "CIDADE_CLIENTE");
    CampoDoc(this, banda, 495, 112, 30, "UF_CLIENTE");

    RotuloDoc(this, banda, 0, 130, 90, "TRANSPORTADOR");
    CampoDoc(this, banda, 0, 142, 260, "RAZAO_SOCIAL_TRANSPORTADORA");
    RotuloDoc(this, banda, 265, 142, 35, "CNPJ:");
    CampoDoc(this, banda, 300, 142, 120, "CGC_TRANSPORTADORA");
    RotuloDoc(this, banda, 425, 142, 35, "Frete:");
    CampoDoc(this, banda, 460, 142, 20, "TIPO_FRETE");
    RotuloDoc(this, banda, 485, 142, 35, "Placa:");
    CampoDoc(this, banda, 520, 142, 80, "PLACA_VEICULO");
    const std::pair<const char*, const char*> volumes[] = {{"Volumes", "QUANTIDADE_VOLUMES"},
                                                           {"Espécie", "ESPECIE_VOLUMES"},
                                                           {"Marca", "MARCA"},
                                                           {"Peso Bruto", "PESO_BRUTO"},
                                                           {"Peso Líquido", "PESO_LIQUIDO"}};
    double x = 0;
    for (const auto& [rotulo, campo] : volumes) {
        RotuloDoc(this, banda, x, 156, 100, rotulo);
        CampoDoc(this, banda, x, 168, 100, campo, std::string_view(campo).starts_with("PESO") ? "#,##0.000" : "");
        x += w / 5;
    }

    RotuloDoc(this, banda, w - 250, 186, 90, "Total Produtos");
    CampoDoc(this, banda, w - 160, 186, 160, "TOTAL_PRODUTOS", "#,##0.00")->Alignment = vcl::taRightJustify;
    RotuloDoc(this, banda, w - 250, 198, 90, "Frete");
    CampoDoc(this, banda, w - 160, 198, 160, "FRETE", "#,##0.00")->Alignment = vcl::taRightJustify;
    RotuloDoc(this, banda, w - 250, 210, 90, "Total do Documento");
    CampoDoc(this, banda, w - 160, 210, 160, "VALOR_TOTAL", "#,##0.00")->Alignment = vcl::taRightJustify;
    banda->Height = 226;

    // The titles and the items follow the note, each list growing with its rows.
    auto lista = [&](const char* titulo) {
        auto* b = new rpt::TBand(this, rpt::btSubDetail);
        b->SetReport(&r);
        b->Master = banda;
        b->Height = 30;
        RotuloDoc(this, b, 0, 0, 120, titulo);
        return b;
    };
    rpt::TBand* fatura = lista("FATURA");
    ppMemos_Tit = {ColunaDoc(this, fatura, 0, 12, 100, "Número", false),
                   ColunaDoc(this, fatura, 105, 12, 70, "Vencimento", false),
                   ColunaDoc(this, fatura, 180, 12, 80, "Valor", true)};
    rpt::TBand* produtos = lista("PRODUTOS");
    const struct {
        const char* titulo;
        double largura;
        bool direita;
    } colunas[] = {{"Código", 50, false}, {"Descrição", 190, false}, {"Qtde", 45, true},
                   {"Un.", 25, false},    {"Peso", 55, true},        {"Unitário", 60, true},
                   {"CST", 25, false},    {"ICMS %", 35, true},      {"Total", 0, true}};
    ppMemos_Item.clear();
    x = 0;
    for (const auto& c : colunas) {
        const double largura = c.largura > 0 ? c.largura : w - x;
        ppMemos_Item.push_back(ColunaDoc(this, produtos, x, 12, largura - 4, c.titulo, c.direita));
        x += largura;
    }
    auto* linha = new rpt::TppLine(this);
    linha->SetBand(produtos);
    linha->Width = w;
    linha->Height = 30;
    linha->Position = rpt::lpBottom;
    linha->StretchWithParent = true;  // under the last row

    r.BeforePrint = rtl::Bind(this, &TF_Nota_Faturada::ppReport_DocBeforePrint);
    banda->BeforePrint = rtl::Bind(this, &TF_Nota_Faturada::ppReport_DocHeaderBeforePrint);
    r.AfterPrint = rtl::Bind(this, &TF_Nota_Faturada::ppReport_DocPrintingComplete);

    // The print buttons (the grid's menu items act through them).
    RDprint->OnCancel = rtl::Bind(this, &TF_Nota_Faturada::RDprintCancel);
    b_imprime_nota->OnClick = rtl::Bind(this, &TF_Nota_Faturada::b_imprime_notaClick);
    b_imprime_duplicata->OnClick = rtl::Bind(this, &TF_Nota_Faturada::b_imprime_duplicataClick);
    b_imprime_boleto->OnClick = rtl::Bind(this, &TF_Nota_Faturada::b_imprime_boletoClick);
}
