// The items grid's lookups, buttons and field rules: every search of the
// mapping screen goes through one dispatcher and the shared lookup dialog;
// the field rules act only once the load has ended (Confere).
#include <string>
#include <utility>
#include <vector>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/detail/Consulta.h"
#include "oraemu/Decimal.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using xmlimport_detail::EmEdicao;
using xmlimport_detail::Editando;
using Valores = xmlimport_detail::ValoresPesquisa;

namespace {

// The invoiced storage remittances to the customer that is the entity of
// the supplier, carrying the material on their own product lines: an order
// may be billed in several remittances, so its items say nothing of one
// note. Product codes compare as the numbers they stand for ("0020" is 20).
const char* const RemessasArmazenagem =
    " FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.CATEGORIA_PEDIDO CP WHERE NS.SITUACAO = 'I' "
    "AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO AND CP.REMESSA_ARMAZENAGEM = 1 "
    "AND NS.CODIGO_CLIENTE IN (SELECT C.CODIGO_CLIENTE FROM KORVA_FIN.CLIENTE C, KORVA_MAT.FORNECEDOR F "
    "WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR) "
    "AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_SAIDA_PRODUTO ISP, KORVA_VEN.PRODUTO P WHERE "
    "ISP.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO "
    "AND TO_NUMBER(P.CODIGO_MATERIAL) = :CODIGO_MATERIAL) ";

// The row's material as the number the remittances compare; Null (no note
// carries it) for a blank or a code that is no number.
rtl::Variant MaterialDaRemessa(const std::string& Codigo) {
    double n = 0;
    const std::string t = rtl::Trim(Codigo);
    // A Null bound to the comparison is never true in SQL, so a bad code yields an empty result
    // instead of a conversion error.
    return !t.empty() && rtl::TryStrToFloat(t, n) ? rtl::Variant(n) : rtl::Variant();
}

// Binds the collected values by parameter name. The SQL text must already be in the query, as it
// is at each call here, because the names are looked up among that text's parameters.
void Vincula(db::TQuery& q, const Valores& v) {
    for (const auto& [nome, valor] : v) q.ParamByName(nome).SetValue(valor);
}

// A code read as the number it stands for; 0 for blanks or a text that is none.
double NumeroDoCodigo(const std::string& Texto) {
    const std::string t = rtl::Trim(Texto);
    return t.empty() ? 0 : rtl::StrToFloatDef(t, 0);
}

}  // namespace

// ---- the dispatcher ---------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AbrePesquisa(const std::string& SQL, int CampoPadrao,
                                                           std::string& Resultado, const Valores& v) {
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(SQL, CampoPadrao, 3, v);
    // A cancelled dialog and an empty choice both come back as an empty string, which the callers
    // take as a sign to leave the row alone.
    Resultado = escolha.IsNullOrEmpty() ? std::string() : escolha.AsString();
}

// Tells whether the recipient's state and the entry category are registered as an exception to the
// state rule for CFOPs. A true result drops the state filter in ListaCFOP and, for documents other
// than NFe, the first-digit check in ValidaCFOPEntrada. The permission flag is tested first, so
// without it no query runs.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExcecaoUFCFOP() {
    if (vPermiteTrasporteInterestadual != 1) return false;
    foundation_detail::Consulta q;
    q.Linha("SELECT 1 FROM KORVA_MAT.CATEGORIA_EXCECAO_UF_CFOP WHERE UF = :UF "
            "AND SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA");
    q.ParamByName("UF").SetAsString(UfDestinatario);
    // The category is bound as a number; a blank or non-numeric text becomes 0.
    q.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(NumeroDoCodigo(edt_CategoriaEntrada->Text()));
    q.Open();
    return !q.IsEmpty();
}

// Builds the SELECT of the CFOPs allowed for this entry and adds its bind values to v. The text
// has no ORDER BY, so that PesquisaGrade can append one and the CFOP validation can append another
// AND condition. PorEntidade chooses whether the supplier is found through the entity's document
// number or through the supplier's own.
std::string TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ListaCFOP(bool PorEntidade, Valores& v) {
    foundation_detail::Consulta f;
    f.Linha(PorEntidade ? "SELECT F.CODIGO_FORNECEDOR, E.UF FROM KORVA_MAT.FORNECEDOR F, KORVA_VEN.ENTIDADE E "
                          "WHERE F.ID_ENTIDADE = E.ID_ENTIDADE AND E.CPF_CNPJ = :CGC"
                        : "SELECT CODIGO_FORNECEDOR, UF FROM KORVA_MAT.FORNECEDOR WHERE CGC = :CGC");
    f.ParamByName("CGC").SetAsString(CNPJEmitente);
    f.Open();
    const rtl::Variant fornecedor = f.IsEmpty() ? rtl::Variant() : f.FieldByName("CODIGO_FORNECEDOR").Value();
    // This must run before the next line, which reads ExisteRegraNFE. When a rule exists its text
    // replaces the general list and no values are added to v here, so that text has to need none
    // and must also end where a further AND can follow.
    DefineRegraCFOP();
    if (ExisteRegraNFE) return SQLRegraCFOPNFE;
    std::string sql = "SELECT CODIGO_NATUREZA_OPERACAO \"Código\", NOME \"Descrição\" FROM KORVA_MAT.NATUREZA_OPERACAO "
                      "WHERE OPERACAO = 'E' ";
    // DECODE yields 'DE' when both states are equal and 'FE' otherwise: supplier SP with company
    // SP gives 'DE', supplier SP with company MG gives 'FE'. A supplier that was not found is
    // bound as Null, its state is Null too, and against a company that has a state the result is
    // 'FE'.
    if (!ExcecaoUFCFOP()) {
        // Within the state 'DE', else 'FE'; a supplier not found is of no state.
        sql += "And Tipo_Natureza = Decode((select UF from korva_mat.Fornecedor where codigo_fornecedor = "
               ":CODIGO_FORNECEDOR),(Select UF from Korva_Fis.Empresa where Codigo_empresa = :CODIGO_EMPRESA),"
               "'DE','FE') ";
        v.emplace_back("CODIGO_FORNECEDOR", fornecedor);
        v.emplace_back("CODIGO_EMPRESA", rtl::Variant(CodigoEmpresa));
    }
    return sql;
}

// Each case prepares the SQL, the default field and the bind values, and the single AbrePesquisa
// call at the end opens the dialog. A new kind needs its own case, and the names put in v must
// match the parameters in its text. Kinds 0 to 7 and 10 work on the items row; 8 and 9 work on the
// distribution row.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PesquisaGrade(int Tipo, std::string& Resultado) {
    // Cleared first, so that an unknown kind, which returns early, also reads as no choice.
    Resultado.clear();
    db::TDataSet& d = *RxMemoryData;
    const std::string produto = d.Active() ? d.FieldByName("ProdutoPara").AsString() : std::string();
    std::string sql;
    int campo = 2;
    Valores v;
    switch (Tipo) {
    case 0: {
        // OrdensListadas returns the text for the IN list and adds the matching values to v. It is
        // empty when no order is listed, and an empty IN () would be invalid SQL, hence the test
        // before use.
        const std::string ordens = xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, v);
        if (!ordens.empty()) {
            // The materials on the listed orders come with their order key, and all active
            // materials follow with a Null key. Oracle sorts Nulls last in ascending order, so
            // ORDER BY 2, 1 puts the ordered materials on top while the rest stay available. A
            // material on two orders appears once for each of them, and again without a key.
            sql = "SELECT * FROM (SELECT DISTINCT M.CODIGO_MATERIAL \"Código\", SUBSTR(IC.ANO_ORDEM_COMPRA || '/' || "
                  "IC.NUMERO_ORDEM_COMPRA, 1, 15) \"Ordem Compra\", M.NOME \"Descrição\" FROM KORVA_MAT.ITEM_COMPRA "
                  "IC, KORVA_MAT.V_MATERIAL M WHERE M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL AND M.SITUACAO = 'D' "
                  "AND IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA IN (" +
                  ordens +
                  ") UNION ALL SELECT M.CODIGO_MATERIAL, NULL, M.NOME FROM KORVA_MAT.V_MATERIAL M WHERE "
                  "M.SITUACAO = 'D') ORDER BY 2, 1";
            break;
        }
        campo = 3;
        sql = "SELECT CODIGO_MATERIAL \"Código Material\", CODIGO_PRODUTO_IMPORTACAO \"Código Produto\", NOME "
              "\"Descrição\" FROM KORVA_MAT.V_MATERIAL WHERE SITUACAO = 'D' ";
        // A return lists only the products of its report.
        if (solicita_boletim_ocorrencia == 1 && RxMemoryBO->Active() && !RxMemoryBO->IsEmpty()) {
            // The report number is read from the first row alone, and this moves the cursor of
            // RxMemoryBO. A number of 0 adds no filter, so the whole active list is offered.
            RxMemoryBO->First();
            const double boletim = RxMemoryBO->FieldByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat();
            if (boletim > 0) {
                sql += " AND EXISTS (SELECT 1 FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I, KORVA_VEN.PRODUTO P WHERE "
                       "I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND I.ID_BOLETIM_OCORRENCIA_DEV = "
                       ":ID_BOLETIM_OCORRENCIA_DEV AND P.CODIGO_MATERIAL = V_MATERIAL.CODIGO_MATERIAL) ";
                v.emplace_back("ID_BOLETIM_OCORRENCIA_DEV", rtl::Variant(boletim));
            }
        }
        sql += "ORDER BY 1";
        break;
    }
    case 1:
        // The list without its order is shared with RxMemoryDataCfopParaValidate. Here the
        // supplier is searched through the entity, whereas the validation searches by the
        // supplier's own document number.
        sql = ListaCFOP(true, v) + "ORDER BY 1";
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        // These six kinds share the same two bind values, the company and the material of the
        // current row, so a text returned by DoTipo has to work with exactly those names.
        sql = xmlimport_detail::pesquisa::DoTipo(Tipo);
        v.emplace_back("CODIGO_EMPRESA", rtl::Variant(CodigoEmpresa));
        v.emplace_back("CODIGO_MATERIAL", rtl::Variant(produto));
        break;
    case 10:
        sql = std::string("SELECT DISTINCT NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\"") +
              RemessasArmazenagem + "ORDER BY 2";
        // The conditions are the same constant that RxMemoryDataNotaRemessaValidate uses, so a
        // note offered here is one that the field rule also finds for the same supplier and
        // material.
        v.emplace_back("CODIGO_FORNECEDOR", rtl::Variant(codigo_fornecedor));
        v.emplace_back("CODIGO_MATERIAL", MaterialDaRemessa(produto));
        break;
    case 8: {
        // The expense accounts of the line's material group: its own account
        // unless it allows every consumption account, the accounts listed for
        // the group and family when it has none, or all of them.
        const std::string conta = " E.CODIGO_EMPENHO \"Conta Contábil\", E.DESCRICAO \"Descrição\" FROM "
                                  "KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO GE, KORVA_MAT.MATERIAL M, "
                                  "KORVA_MAT.GRUPO G WHERE GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND "
                                  "E.ATIVO = 1 AND GE.TIPO IN ('D', 'I') AND G.CODIGO_GRUPO = M.CODIGO_GRUPO AND "
                                  "M.CODIGO_MATERIAL = :CODIGO_MATERIAL ";
        // A group that has no account of its own and allows all of them matches both the second
        // and the third SELECT. UNION, unlike UNION ALL, removes the accounts that would then be
        // listed twice.
        sql = "SELECT" + conta +
              "AND E.CODIGO_EMPENHO = G.CODIGO_EMPENHO AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0 "
              "UNION SELECT" +
              conta +
              "AND G.CODIGO_EMPENHO IS NULL AND EXISTS (SELECT 1 FROM KORVA_MAT.GRUPO_OBJETO_EMPENHO GO WHERE "
              "GO.CODIGO_GRUPO = M.CODIGO_GRUPO AND GO.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND GO.CODIGO_EMPENHO = "
              "E.CODIGO_EMPENHO) UNION SELECT" +
              conta + "AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 1 ORDER BY 1";
        // The material is that of the distribution row, not of the items row read at the top of
        // the method.
        v.emplace_back("CODIGO_MATERIAL", rtl::Variant(rtl::Trim(RxMDistribuicaoCusto->FieldByName("ProdutoPara").AsString())));
        break;
    }
    case 9: {
        // The user's active cost objects; an account with several cost
        // objects narrows them to its own.
        db::TQuery& c = *Q_ContaContabil;
        // Q_ContaContabil belongs to the form and is left open afterwards, holding the account's
        // row. POSSUI_OBJETO_CUSTO in it is a count, not a flag: the code and description of the
        // cost object are filled when the count is exactly 1, where MIN simply picks the sole one.
        c.Close();
        c.SQL().Clear();
        c.SQL().Add(
            "SELECT X.*, CASE WHEN X.POSSUI_OBJETO_CUSTO = 1 THEN (SELECT MIN(CO.CODIGO_OBJETO_CUSTO) FROM "
            "KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL) END "
            "CODIGO_OBJETO_CUSTO, CASE WHEN X.POSSUI_OBJETO_CUSTO = 1 THEN (SELECT MIN(O.DESCRICAO) FROM "
            "KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO, KORVA_GER.OBJETO_CUSTO O WHERE CO.CODIGO_CONTA_CONTABIL = "
            "X.CODIGO_CONTA_CONTABIL AND O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO) END DESCRICAO_OBJETO_CUSTO "
            "FROM (SELECT C.CODIGO_CONTA_CONTABIL, NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, (SELECT COUNT(*) "
            "FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) "
            "POSSUI_OBJETO_CUSTO "
            "FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = "
            ":codigo_empenho AND (C.CODIGO_EMPRESA = :codigo_empresa OR C.CODIGO_EMPRESA IN (SELECT "
            "F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))) X");
        // The account is searched in the current company and in the companies that have it
        // registered as a branch.
        c.ParamByName("codigo_empenho").SetValue(RxMDistribuicaoCusto->FieldByName("CodigoContaContabil").Value());
        c.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
        c.Open();
        sql = "SELECT O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\" FROM KORVA_GER.OBJETO_CUSTO O WHERE "
              "O.ATIVO = 1 AND EXISTS (SELECT 1 FROM KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, KORVA_RH.FUNCIONARIO FU "
              "WHERE OCF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND FU.CODIGO_FUNCIONARIO = "
              "OCF.CODIGO_FUNCIONARIO AND FU.USERNAME = USER) ";
        // An account with 3 cost objects limits the list to those of the 3 that the user may use.
        // With 0 or 1, or when the account is not found, the user's full list is offered.
        if (!c.IsEmpty() && c.FieldByName("POSSUI_OBJETO_CUSTO").AsInteger() > 1) {
            sql += "AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_OBJETO_CUSTO = "
                   "O.CODIGO_OBJETO_CUSTO AND CO.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL) ";
            v.emplace_back("CODIGO_CONTA_CONTABIL", c.FieldByName("CODIGO_CONTA_CONTABIL").Value());
        }
        sql += "ORDER BY 1";
        break;
    }
    default:
        // A kind outside 0-10 finds nothing.
        return;
    }
    AbrePesquisa(sql, campo, Resultado, v);
}

// ---- the grid's buttons and F3 ------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1EditKeyDown(vcl::TcxCustomGridTableView*,
                                                                                   vcl::TcxGridColumn* AItem,
                                                                                   vcl::TcxCustomEdit*,
                                                                                   vcl::Word& Key, vcl::TShiftState) {
    // F3 is ignored for documents other than NFe, under automatic entry taxes and when no column
    // is focused. This is stricter than the mouse: the warehouse and remittance buttons still
    // answer a click under automatic taxes.
    if (Key != vcl::VK_F3 || TipoDocumento() != "NFe" || vImpostoEntradaAutomatico || !AItem) return;
    auto* botao = AItem->PropertiesAs<vcl::TcxButtonEditProperties>();
    // The column is passed as the sender because the button handlers do nothing when the sender is
    // null. A column whose editor is not a button gives a null pointer above and is skipped.
    if (botao && botao->OnButtonClick) botao->OnButtonClick(AItem, 0);
}

// A kind's choice written into the row's field; Grava posts it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PoeResultadoGrade(int Tipo, const char* Campo, bool Grava) {
    // The dialog runs before the row is touched, so a cancelled search does not put the row into
    // edit.
    std::string resultado;
    PesquisaGrade(Tipo, resultado);
    if (resultado.empty()) return;
    db::TDataSet& d = *RxMemoryData;
    EmEdicao(d);
    // The assignment runs the rules bound to the field. A rule that aborts leaves the method here,
    // before the post.
    d.FieldByName(Campo).SetAsString(resultado);
    if (Grava && Editando(d)) d.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column8PropertiesButtonClick(
    rtl::TObject* Sender, int) {
    // The CFOP, ICMS, IPI and PIS/Cofins buttons share this guard: with automatic entry taxes
    // their values are not chosen by hand.
    if (Sender && !vImpostoEntradaAutomatico) PoeResultadoGrade(1, "CfopPara", true);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column10PropertiesButtonClick(
    rtl::TObject* Sender, int) {
    if (Sender && !vImpostoEntradaAutomatico) PoeResultadoGrade(2, "IcmsPara", true);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column12PropertiesButtonClick(
    rtl::TObject* Sender, int) {
    if (Sender && !vImpostoEntradaAutomatico) PoeResultadoGrade(3, "IpiPara", true);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column14PropertiesButtonClick(
    rtl::TObject* Sender, int) {
    if (Sender && !vImpostoEntradaAutomatico) PoeResultadoGrade(4, "CofinsPara", true);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(
    rtl::TObject* Sender, int) {
    // The automatic-tax flag does not block the warehouse. The choice stays in the open edit,
    // since false means that the row is not posted here.
    if (Sender) PoeResultadoGrade(5, "CodigoAlmoxarifado", false);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1NotaRemessaPropertiesButtonClick(
    rtl::TObject* Sender, int) {
    if (Sender) PoeResultadoGrade(10, "NotaRemessa", true);
}

// Chooses the row's own material and brings its dependent data into line. The order matters:
// PoeMaterialProprio first settles AplicacaoDireta, then the distribution is generated from the
// orders if the item is applied directly, and last the distribution is shown or hidden by the same
// field.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column2PropertiesButtonClick(
    rtl::TObject* Sender, int) {
    if (!Sender) return;
    std::string codigo;
    PesquisaGrade(0, codigo);
    if (codigo.empty()) return;
    db::TDataSet& d = *RxMemoryData;
    const bool comOrdens = PoeMaterialProprio(codigo);
    // Editing depends on the material's own registration, not on the row. A material registered
    // with 0 stays editable even when an order has just set the row to 1.
    cxGrid1DBBandedTableView1AplicacaoDireta->Options.Editing = AplicacaoDiretaDoMaterial(codigo) == 0;
    if (d.FieldByName("AplicacaoDireta").AsInteger() == 1 && comOrdens) GeraRateioOrdemCompra(codigo);
    MostraDistribuicao(codigo, d.FieldByName("AplicacaoDireta").AsInteger() == 1);
}

int TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicacaoDiretaDoMaterial(const std::string& Codigo) {
    foundation_detail::Consulta q;
    q.Linha("select aplicacao_direta from korva_mat.material where codigo_material = :codigo_material");
    // The column is a text: the code is bound as the text it is.
    q.ParamByName("codigo_material").SetAsString(rtl::Trim(Codigo));
    q.Open();
    // A code that is not registered counts as 0, the same as a material without direct
    // application.
    return q.IsEmpty() ? 0 : int(q.FieldByName("aplicacao_direta").AsInteger());
}

// Writes the code and its direct application into the row. The result says whether purchase orders
// are loaded, not whether the material was accepted.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PoeMaterialProprio(const std::string& codigo) {
    db::TDataSet& d = *RxMemoryData;
    EmEdicao(d);
    d.FieldByName("ProdutoPara").SetAsString(codigo);
    // The edit state is ensured again because the rules of ProdutoPara run during the assignment
    // above, and the next write needs the row in edit.
    EmEdicao(d);
    d.FieldByName("AplicacaoDireta").SetAsInteger(AplicacaoDiretaDoMaterial(codigo));
    const bool comOrdens = RxMemoryOrdemCompra->Active() && !RxMemoryOrdemCompra->IsEmpty();
    // The orders can raise the value from 0 to 1 but never lower it, so a material registered for
    // direct application skips this query.
    if (d.FieldByName("AplicacaoDireta").AsInteger() == 0 && comOrdens) {
        // An order of a purchase process that gathered a request of type 2
        // for this material applies it directly.
        Valores v;
        const std::string ordens = xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, v);
        if (!ordens.empty()) {
            foundation_detail::Consulta s;
            s.Linha("SELECT 1 FROM KORVA_MAT.ORDEM_COMPRA OC, KORVA_MAT.SOLICITACAO_COMPRA SC "
                    "WHERE SC.ANO_PROCESSO_COMPRA = OC.ANO_PROCESSO_COMPRA AND SC.NUMERO_PROCESSO_COMPRA = "
                    "OC.NUMERO_PROCESSO_COMPRA AND SC.TIPO = 2 "
                    "AND SC.CODIGO_MATERIAL = :CODIGO_MATERIAL AND OC.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND "
                    "OC.ANO_ORDEM_COMPRA || '/' || OC.NUMERO_ORDEM_COMPRA IN (" +
                    ordens + ")");
            v.emplace_back("CODIGO_MATERIAL", rtl::Variant(rtl::Trim(codigo)));  // the column is a text
            v.emplace_back("CODIGO_FORNECEDOR", rtl::Variant(codFornec));
            // The order keys were added to v by OrdensListadas, so this one call binds them
            // together with the material and the supplier.
            Vincula(s, v);
            s.Open();
            if (!s.IsEmpty()) d.FieldByName("AplicacaoDireta").SetAsInteger(1);
        }
    }
    return comOrdens;
}

// ---- the distribution a direct-application item takes from its orders ----------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GeraRateioOrdemCompra(const std::string& CodigoMaterial) {
    // Fills the cost distribution of a direct-application item from the listed orders. It decides
    // between proration and whole cost lines, stops if the material already has a distribution,
    // reads one record per account and cost object or per cost line, turns the records into
    // shares, and inserts one row for each share.
    Valores v;
    const std::string ordens = xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, v);
    if (ordens.empty()) return;
    // The code as the material has it: read as a number, "0102" would lose
    // its zero and match no order item.
    const std::string material = rtl::Trim(CodigoMaterial);
    // When a request's purchase process is one of the listed keys, the
    // material's value is shared by the requests' accounts; otherwise each
    // cost line of the items is taken whole. The process's year "/" number
    // is compared with the listed order keys as they stand.
    foundation_detail::Consulta fonte;
    fonte.Linha("SELECT 1 FROM KORVA_MAT.SOLICITACAO_COMPRA SC WHERE SC.ANO_PROCESSO_COMPRA || '/' || "
                "SC.NUMERO_PROCESSO_COMPRA IN (" + ordens + ")");
    Vincula(fonte, v);
    fonte.Open();
    const bool rateado = !fonte.IsEmpty();
    db::TDataSet& dist = *RxMDistribuicaoCusto;
    // The material's distribution has to be brought up before the emptiness test, so that the test
    // speaks of this material. Existing rows are kept, which also prevents a second choice of the
    // same material from doubling them.
    MostraDistribuicao(material, true);
    if (!dist.IsEmpty()) return;
    // Added after the first query was bound, because that query has no such parameter. The order
    // keys already in v are used again, and a name that occurs twice in the text needs a single
    // entry.
    v.emplace_back("CODIGO_MATERIAL", rtl::Variant(material));  // the columns are texts
    foundation_detail::Consulta q;
    const std::string descricoes = "(SELECT E.DESCRICAO FROM KORVA_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = "
                                   "X.CODIGO_EMPENHO) DESC_EMPENHO, (SELECT O.DESCRICAO FROM KORVA_GER.OBJETO_CUSTO O "
                                   "WHERE O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO) DESC_OBJETO_CUSTO";
    // Prorated example: account A totals 300 and account B 100 over the listed orders. The groups'
    // total is 400, so RATEIO is 0.75 for A and 0.25 for B. Both branches return the same account,
    // cost object and description columns plus RATEIO and VALOR, which the code below relies on.
    if (rateado) {
        // A direct-application item is charged by its cost lines, any other
        // by its request; an item with neither falls in the line without an
        // account, left for the clerk to charge. The share is the group's
        // part of the groups' own total, so that an item split over several
        // requests counts once per request and the shares add up to 1; none
        // when that total is 0 (bonus items).
        q.Linha("SELECT X.CODIGO_EMPENHO, X.CODIGO_OBJETO_CUSTO, SUM(X.VALOR_TOTAL) / "
                "NULLIF(SUM(SUM(X.VALOR_TOTAL)) OVER (), 0) RATEIO, NULL VALOR, " + descricoes)
            .Linha("  FROM (SELECT IT.CODIGO_EMPENHO, IT.CODIGO_OBJETO_CUSTO, "
                   "CASE WHEN IT.ID_ITEM_COMPRA_CUSTO IS NULL THEN I.VALOR_TOTAL ELSE IT.VALOR END VALOR_TOTAL "
                   "FROM KORVA_MAT.ITEM_COMPRA I LEFT JOIN KORVA_MAT.ITEM_COMPRA_CUSTO IT ON IT.ID_ITEM_COMPRA = "
                   "I.ID_ITEM_COMPRA WHERE I.TIPO_APLICACAO = 'A' AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND "
                   "I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (" + ordens + ")")
            .Linha("        UNION ALL SELECT S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO, I.VALOR_TOTAL "
                   "FROM KORVA_MAT.ITEM_COMPRA I LEFT JOIN KORVA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = "
                   "I.ID_ITEM_COMPRA WHERE NVL(I.TIPO_APLICACAO, ' ') <> 'A' AND I.CODIGO_MATERIAL = "
                   ":CODIGO_MATERIAL AND I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (" + ordens + ")) X")
            .Linha(" GROUP BY X.CODIGO_EMPENHO, X.CODIGO_OBJETO_CUSTO ORDER BY 1, 2");
    } else {
        // Lines equal in value, account, cost object and application count once.
        q.Linha("SELECT DISTINCT X.CODIGO_EMPENHO, X.CODIGO_OBJETO_CUSTO, 1 RATEIO, X.VALOR, X.TIPO_APLICACAO, " +
                descricoes)
            .Linha("  FROM (SELECT IT.CODIGO_EMPENHO, IT.CODIGO_OBJETO_CUSTO, IT.VALOR, I.TIPO_APLICACAO "
                   "FROM KORVA_MAT.ITEM_COMPRA I LEFT JOIN KORVA_MAT.ITEM_COMPRA_CUSTO IT ON IT.ID_ITEM_COMPRA = "
                   "I.ID_ITEM_COMPRA WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND I.ANO_ORDEM_COMPRA || '/' || "
                   "I.NUMERO_ORDEM_COMPRA IN (" + ordens + ")) X")
            .Linha(" ORDER BY 1, 2");
    }
    Vincula(q, v);
    q.Open();
    // Prorated, each group takes its share of the item; taken whole, each
    // cost line takes its part of the lines' total, and by that part the
    // item's discount, expenses, freight and taxes, which are counted once
    // (in equal parts when no line has a value). A group of no share (a
    // total of 0) takes no line; the shares add up to the whole to the cent.
    std::vector<oraemu::Decimal> rateios;
    // The starting base is the item's product value, used when prorating; with whole cost lines it
    // is replaced by the sum of the lines.
    oraemu::Decimal base = oraemu::Decimal::Of(RxMemoryData->FieldByName("ProdutoValor").AsFloat());
    if (rateado) {
        for (q.First(); !q.Eof(); q.Next())
            if (!q.FieldByName("RATEIO").IsNull())
                rateios.push_back(oraemu::Decimal::Of(q.FieldByName("RATEIO").AsFloat()));
    } else {
        // Two passes are needed, since the total must be known before any share. Lines of 60 and
        // 40 give a base of 100 and shares of 0.6 and 0.4. Two lines of 0 would divide by zero, so
        // each takes 1/2. With no lines the second loop does not run, so the count is never a
        // divisor of 0.
        base = oraemu::Decimal();
        int64_t linhas = 0;
        for (q.First(); !q.Eof(); q.Next(), ++linhas)
            base = base + oraemu::Decimal::Of(q.FieldByName("VALOR").AsFloat());
        for (q.First(); !q.Eof(); q.Next())
            rateios.push_back(base.IsZero() ? oraemu::Decimal::Divide(oraemu::Decimal::Of(int64_t(1)),
                                                                      oraemu::Decimal::Of(linhas))
                                            : oraemu::Decimal::Divide(
                                                  oraemu::Decimal::Of(q.FieldByName("VALOR").AsFloat()), base));
    }
    // Nothing to share: either no record came back or each group's share was Null.
    if (rateios.empty()) return;
    const std::vector<oraemu::Decimal> partes = PartesDoItem(rateios, base);
    size_t grupo = 0;
    // This walk must visit the records in the same order, and skip the same Null shares, as the
    // loops that filled rateios. The index moves on only when a row is inserted, and that keeps
    // each part with its own account.
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName("RATEIO").IsNull()) continue;
        InsereLinhaDistribuicao(q.FieldByName("CODIGO_EMPENHO").Value(), q.FieldByName("DESC_EMPENHO").Value(),
                                q.FieldByName("CODIGO_OBJETO_CUSTO").Value(), q.FieldByName("DESC_OBJETO_CUSTO").Value(),
                                partes[grupo++].ToDouble());
    }
}

// ---- field rules ---------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaCFOPEntrada() {
    // Checks the first digit of the row's own CFOP against the one the document calls for. It
    // returns silently when they agree or nothing is required, and otherwise throws with the
    // message.
    db::TDataSet& d = *RxMemoryData;
    // Passing through a number drops blanks and leading zeros before the first digit is taken. An
    // empty CFOP becomes "0", which fails whenever a digit is required.
    const std::string proprio = rtl::FloatToStr(NumeroDoCodigo(d.FieldByName("CfopPara").AsString()));
    const char primeiro = proprio.empty() ? ' ' : proprio[0];
    char exigido = 0;
    if (TipoDocumento() == "NFe") {
        const std::string de = rtl::FloatToStr(NumeroDoCodigo(d.FieldByName("CfopDe").AsString()));
        const char origem = de.empty() ? ' ' : de[0];
        // The issuer's first digit 5, 6 or 7 becomes 1, 2 or 3. For example, 6102 in CfopDe
        // requires '6' - 4 = '2', so 2102 passes and 1102 is refused. Any other first digit
        // requires nothing.
        if (origem >= '5' && origem <= '7') exigido = char(origem - 4);
    } else if (!ExcecaoUFCFOP()) {
        // Other documents have no item CFOP to start from, so the states decide: SP to SP requires
        // '1', MG to SP requires '2'. A registered exception lifts the requirement.
        exigido = UF == UfDestinatario ? '1' : '2';
    }
    if (!exigido || primeiro == exigido) return;
    throw rtl::Exception(" - " + xmlimport_detail::CFOPInvalido(proprio, exigido));
}

// Accepts a code that is in the list of allowed CFOPs, and a blank. While Confere is off, values
// are taken as they come.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataCfopParaValidate(db::TField& Sender) {
    if (!Confere) return;
    Valores v;
    std::string sql = ListaCFOP(false, v) + " AND CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO ";
    foundation_detail::Consulta q;
    q.Linha(sql);
    v.emplace_back("CODIGO_NATUREZA_OPERACAO", rtl::Variant(Sender.AsString()));
    Vincula(q, v);
    q.Open();
    if (!q.IsEmpty() || rtl::Trim(Sender.AsString()).empty()) return;
    // Reached only for a code outside the list. A wrong first digit throws here with its specific
    // message; if the digit is right, the general warning follows.
    ValidaCFOPEntrada();
    vcl::MessageDlg("CFOP Inválido, ou não cadastrado!", vcl::mtWarning, {vcl::mbOK});
    // Abort raises the silent exception: the assignment is cancelled without a second message
    // after the dialog.
    rtl::Abort();
}

namespace {

// The existence check of a tax situation: a box with its text and caption,
// then the silent abort that undoes the assignment.
void ConfereSituacao(const std::string& Codigo, const char* SQL, const char* Parametro, const std::string& Texto,
                     const char* Titulo) {
    // A blank situation is accepted, so the field can be emptied.
    if (rtl::Trim(Codigo).empty()) return;
    foundation_detail::Consulta q;
    q.Linha(SQL);
    q.ParamByName(Parametro).SetAsString(Codigo);
    q.Open();
    if (!q.IsEmpty()) return;
    vcl::Application->MessageBox(Texto, Titulo, vcl::MB_ICONINFORMATION);
    rtl::Abort();
}

}  // namespace

// The unit is looked up in capitals, so "kg" is searched as "KG".
std::string TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::UnidadeConsultada(const std::string& Unidade) const {
    return rtl::UpperCase(Unidade);
}

// Refuses a value by raising an error that carries the text, so callers do not continue past this
// call. The title is not used here.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RecusaCampo(const std::string& Texto, const char* /*Titulo*/) {
    throw rtl::Exception(Texto);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataIcmsParaValidate(db::TField& Sender) {
    if (!Confere) return;
    ConfereSituacao(Sender.AsString(),
                    "select 1, codigo_tipo_tributacao From korva_fis.situacao_tributaria WHERE "
                    "CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA",
                    "CODIGO_SITUACAO_TRIBUTARIA", PrefixoMensagem() + "ICMS inválido.", "ICMS");
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataIpiParaValidate(db::TField& Sender) {
    if (!Confere) return;
    ConfereSituacao(Sender.AsString(),
                    "Select 1 From korva_fis.situacao_tributaria_ipi Where Operacao = 'E'And codigo_situacao_ipi = "
                    ":codigo_situacao_ipi",
                    "codigo_situacao_ipi", PrefixoMensagem() + "IPI inválido.", "IPI");
}

// Runs after the new value has been accepted, following the validation, and decides whether the
// IPI rate can be typed. The rate column is editable just for a CTe whose situation has taxation
// type 1.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataIpiParaChange(db::TField& Sender) {
    if (!Confere) return;
    foundation_detail::Consulta q;
    q.Linha("SELECT CODIGO_TIPO_TRIBUTACAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' AND "
            "CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI");
    q.ParamByName("CODIGO_SITUACAO_IPI").SetAsString(Sender.AsString());
    q.Open();
    // A blank passes this test although the query finds nothing; for a CTe it then counts as not
    // taxed.
    if (q.IsEmpty() && !rtl::Trim(Sender.AsString()).empty()) RecusaCampo("IPI inválido.", "IPI");
    vcl::TcxGridColumn* aliquota = cxGrid1DBBandedTableViewALIQIPI;
    if (TipoDocumento() != "CTe") {
        aliquota->Options.Editing = false;
        return;
    }
    const bool tributada = !q.IsEmpty() && q.FieldByName("CODIGO_TIPO_TRIBUTACAO").AsString() == "1";
    // The rate is zeroed along with the lock, or a rate typed under the earlier situation would
    // stay on the row with no way to edit it.
    if (!tributada) RxMemoryData->FieldByName("AliquotaIPI").SetAsFloat(0);
    aliquota->Options.Editing = tributada;
}

// After the existence check, brings the PIS and Cofins rates of the situation to the row, provided
// that AliquotasDaSituacaoPisCofins allows it. ConfereSituacao aborts on an unknown code, so the
// rates are not touched then.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataCofinsParaValidate(db::TField& Sender) {
    if (!Confere) return;
    ConfereSituacao(Sender.AsString(),
                    "SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' AND "
                    "CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS",
                    "CODIGO_SITUACAO_PIS_COFINS", PrefixoMensagem() + "PIS/Cofins inválido.", "PIS/Cofins");
    if (rtl::Trim(Sender.AsString()).empty() || !AliquotasDaSituacaoPisCofins()) return;
    foundation_detail::Consulta q;
    // The non-cumulative rate comes first, then the cumulative one. With neither, a situation
    // whose taxation type is not 1 gives 0, while type 1 gives Null, meaning that no rate is
    // known.
    q.Linha("SELECT NVL(ALIQ_PIS_NAO_CUMULATIVO, NVL(ALIQ_PIS_CUMULATIVO, CASE WHEN CODIGO_TIPO_TRIBUTACAO <> 1 "
            "THEN 0 END)) ALIQ_PIS, NVL(ALIQ_COFINS_NAO_CUMULATIVO, NVL(ALIQ_COFINS_CUMULATIVO, CASE WHEN "
            "CODIGO_TIPO_TRIBUTACAO <> 1 THEN 0 END)) ALIQ_COFINS FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
            "WHERE OPERACAO = 'E' AND CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS");
    q.ParamByName("CODIGO_SITUACAO_PIS_COFINS").SetAsString(Sender.AsString());
    q.Open();
    db::TDataSet& d = *RxMemoryData;
    auto aplica = [&](const char* Aliquota, const char* Campo, const char* Base) {
        db::TField& a = q.FieldByName(Aliquota);
        // A Null rate leaves the row's rate and base as they were, which differs from a rate of 0,
        // which is written.
        if (a.IsNull()) return;
        d.FieldByName(Campo).SetAsFloat(a.AsFloat());
        // A base is supplied only where one is missing: with a rate of 7.6, a base of 0 and a net
        // value of 500, the base becomes 500. A base of 450 is kept, and a rate of 0 fills none.
        if (d.FieldByName(Base).AsFloat() == 0 && a.AsFloat() > 0)
            d.FieldByName(Base).SetAsFloat(d.FieldByName("ProdutoValorLiquido").AsFloat());
    };
    aplica("ALIQ_PIS", "AliquotaPis", "BaseCalculoPIS");
    aplica("ALIQ_COFINS", "AliquotaCofins", "BaseCalculoCofins");
}

// Keeps SequencialNotaSaida, the key of the remittance, in step with the note number on the row.
// Unlike the tax rules, this one does not test Confere. The lookup depends on ProdutoPara, so the
// material has to be on the row before the note.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataNotaRemessaValidate(db::TField& Sender) {
    db::TDataSet& d = *RxMemoryData;
    // Without a note the key is removed too, so that the row does not stay tied to a remittance.
    if (Sender.IsNull() || rtl::Trim(Sender.AsString()).empty()) {
        d.FieldByName("SequencialNotaSaida").Clear();
        return;
    }
    foundation_detail::Consulta q;
    q.Linha(std::string("SELECT NS.SEQUENCIAL_NOTA_SAIDA") + RemessasArmazenagem + "AND NS.NOTA_SAIDA = :NOTA_SAIDA");
    q.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(codigo_fornecedor);
    q.ParamByName("CODIGO_MATERIAL").SetValue(MaterialDaRemessa(d.FieldByName("ProdutoPara").AsString()));
    q.ParamByName("NOTA_SAIDA").SetAsFloat(Sender.AsFloat());
    q.Open();
    if (!q.IsEmpty()) {
        d.FieldByName("SequencialNotaSaida").SetAsFloat(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
        return;
    }
    vcl::Application->MessageBox("Nota Remessa inválido ou não localizada.", "Nota Remessa", vcl::MB_ICONINFORMATION);
    d.FieldByName("SequencialNotaSaida").Clear();
    rtl::Abort();
}

// ---- the two column validations ------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(
    rtl::TObject*, rtl::Variant& DisplayValue, std::string&, bool&) {
    // A blank cell is left to the grid: no rule is run and no refresh is made here.
    if (DisplayValue.IsNullOrEmpty() || rtl::Trim(DisplayValue.AsString()).empty()) return;
    // The refresh reads the codes on the rows: the typed one goes onto its
    // row first (its material rule runs), or the row counts as unmapped.
    db::TField& produto = RxMemoryData->FieldByName("ProdutoPara");
    const std::string digitado = DisplayValue.AsString();
    // An unchanged code is not assigned again, which spares a second run of its rules; the refresh
    // below still happens.
    if (produto.AsString() != digitado) {
        EmEdicao(*RxMemoryData);
        produto.SetAsString(digitado);
    }
    AtualizaItensMapeados();
    // What the rules left (empty for a material refused) is what the cell
    // keeps; the refresh posted the row, the cell's value goes into an edit.
    DisplayValue = rtl::Variant(RxMemoryData->FieldByName("ProdutoPara").AsString());
    EmEdicao(*RxMemoryData);
}

// Allows a reduction percentage when the row's ICMS is "020" or "070", compared as exact text. The
// ICMS therefore has to be filled in before the reduction.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(
    rtl::TObject*, rtl::Variant& DisplayValue, std::string&, bool&) {
    if (DisplayValue.IsNullOrEmpty() || rtl::Trim(DisplayValue.AsString()).empty()) return;
    const std::string icms = RxMemoryData->FieldByName("IcmsPara").AsString();
    if (icms == "020" || icms == "070") return;
    const char* texto =
        rtl::Trim(icms).empty()
            ? "Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!"
            : "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!";
    // In the automatic import there is no user to answer a dialog, so the same text goes to the
    // caller as an exception. The field clearing and focus change below are skipped in that case.
    if (U_Nota_Entrada_Flags::ImportacaoMultiCTe) throw rtl::Exception(texto);
    vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
    // The order counts: the field is cleared and the focus moved to the ICMS column before Abort,
    // since nothing after that exception would run.
    EmEdicao(*RxMemoryData);
    RxMemoryData->FieldByName("ReducaoIcms").Clear();
    cxGrid1DBBandedTableView1->SetFocusedColumn(cxGrid1DBBandedTableView1IcmsPara);
    rtl::Abort();
}

// ---- binding -------------------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaRegrasGrade() {
    using T = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    // Connects the field rules and the grid's buttons to the methods above. The dataset's fields
    // and the grid's columns must exist by then, and the seven button columns must already have a
    // button editor, because the cast result is used without a null test.
    db::TDataSet& d = *RxMemoryData;
    d.FieldByName("CfopPara").OnValidate = rtl::Bind(this, &T::RxMemoryDataCfopParaValidate);
    d.FieldByName("IcmsPara").OnValidate = rtl::Bind(this, &T::RxMemoryDataIcmsParaValidate);
    d.FieldByName("IpiPara").OnValidate = rtl::Bind(this, &T::RxMemoryDataIpiParaValidate);
    // IpiPara has two events: the validation can refuse the value before it is stored, and the
    // change then adjusts the rate by the stored one.
    d.FieldByName("IpiPara").OnChange = rtl::Bind(this, &T::RxMemoryDataIpiParaChange);
    d.FieldByName("CofinsPara").OnValidate = rtl::Bind(this, &T::RxMemoryDataCofinsParaValidate);
    d.FieldByName("NotaRemessa").OnValidate = rtl::Bind(this, &T::RxMemoryDataNotaRemessaValidate);
    auto botao = [](vcl::TcxGridColumn* c) { return c->PropertiesAs<vcl::TcxButtonEditProperties>(); };
    botao(cxGrid1DBBandedTableView1ProdutoPara)->OnButtonClick =
        rtl::Bind(this, &T::cxGrid1DBBandedTableView1Column2PropertiesButtonClick);
    botao(cxGrid1DBBandedTableView1CfopPara)->OnButtonClick =
        rtl::Bind(this, &T::cxGrid1DBBandedTableView1Column8PropertiesButtonClick);
    botao(cxGrid1DBBandedTableView1IcmsPara)->OnButtonClick =
        rtl::Bind(this, &T::cxGrid1DBBandedTableView1Column10PropertiesButtonClick);
    botao(cxGrid1DBBandedTableView1IpiPara)->OnButtonClick =
        rtl::Bind(this, &T::cxGrid1DBBandedTableView1Column12PropertiesButtonClick);
    botao(cxGrid1DBBandedTableView1CofinsPara)->OnButtonClick =
        rtl::Bind(this, &T::cxGrid1DBBandedTableView1Column14PropertiesButtonClick);
    botao(cxGrid1DBBandedTableView1CodigoAlmoxarifado)->OnButtonClick =
        rtl::Bind(this, &T::cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick);
    botao(cxGrid1DBBandedTableView1NotaRemessa)->OnButtonClick =
        rtl::Bind(this, &T::cxGrid1DBBandedTableView1NotaRemessaPropertiesButtonClick);
    // This validation belongs to the cell's editor and is separate from the button's handler, so
    // it covers a code typed by hand.
    cxGrid1DBBandedTableView1ProdutoPara->Properties()->OnValidate =
        rtl::Bind(this, &T::cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate);
    // The column is given a text editor here, and the validation is attached to that new editor,
    // so replacing the editor later would lose it.
    cxGrid1DBBandedTableView1ReducaoIcms->SetPropertiesClass<vcl::TcxTextEditProperties>().OnValidate =
        rtl::Bind(this, &T::cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate);
    // F3 in the grid: the focused column's button.
    cxGrid1DBBandedTableView1->OnKeyDown = [this](rtl::TObject*, vcl::Word& Key, vcl::TShiftState Shift) {
        // No editor is passed, as the handler does not use that argument; Key goes by reference as
        // received.
        cxGrid1DBBandedTableView1EditKeyDown(cxGrid1DBBandedTableView1, cxGrid1DBBandedTableView1->FocusedColumn(),
                                             nullptr, Key, Shift);
    };
}
