// The mapping of the loaded document onto the items grid, once the entry
// category is known: each supplier item (or a CT-e's one freight row)
// becomes a row with the firm's own material, CFOP and tax situations,
// translated by the category's tables or, with the automatic inbound taxes,
// decided by the tax rules.
#include <string>

#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_Geral.h"
#include "foundation/detail/Consulta.h"
#include "inbound/taxrules/U_RegraImpostoEntrada.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/LeituraNFe.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmlbinding/cte_v200/procCTe_v200.h"
#include "xmlbinding/nfe_v400/procNFe_v400.h"

using xmlimport_detail::ValorXML;

using xmlimport_detail::Dec;
using xmlimport_detail::ERegraAusente;
using xmlimport_detail::Primeiro;
using xmlimport_detail::SemMenosUm;

namespace {

// Turns each supplier item, or the freight of a CT-e, into a row of RxMemoryData with the firm's
// own material, CFOP, tax situations and rates. buscaDeParaCategoria is the entry and chooses the
// NF-e or the CT-e path; CriaConsultasMapeamento must have filled the queries before it runs. For
// a row, the material comes first, since it sets IdClassificacaoFiscal for the rule steps, then
// the tax readers fill the Cst, Aliquota, Base and Valor members, and then the translations or the
// rules write the row. Those members are shared by all the steps, so each row has to refresh them
// before using them. vImpostoEntradaAutomatico decides between rules and translation tables.
const std::string CR = "\r";

// The IPI situation as the translation keys it: three digits, no dots.
std::string ChaveIPI(const std::string& cst) {
    // "50" becomes "050" and "5.3" becomes "053", so both spellings of a code meet the same key in
    // the translation table.
    std::string s = rtl::StringReplace(cst, ".", "", {rtl::rfReplaceAll});
    while (s.size() < 3) s.insert(s.begin(), '0');
    // An empty situation leaves here as "000", so an item without IPI still queries the table with
    // a real key. Texts longer than three characters are not cut.
    return s;
}

}  // namespace

// Only sets the SQL texts; each query is opened later, row by row, by the step that needs it. The
// parameter names written here must match the ParamByName calls of those steps.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaConsultasMapeamento() {
    // Clearing first lets the method run again without appending a second statement to the first.
    auto poe = [](db::TQuery* q, std::initializer_list<const char*> linhas) {
        q->SQL().Clear();
        for (const char* l : linhas) q->SQL().Add(l);
    };
    // Every supplier record of the issuer's tax number counts; among several
    // links the lowest supplier code, then the lowest material code, wins.
    poe(Q_MaterialFornecedor,
        {"SELECT MF.CODIGO_MATERIAL, M.NOME DESCRICAO, MF.CODIGO_FORNECEDOR, M.ID_CLASSIFICACAO_FISCAL",
         "  FROM KORVA_MAT.MATERIAL_FORNECEDOR MF, KORVA_MAT.MATERIAL M",
         " WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL",
         "   AND CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR",
         "   AND CODIGO_FORNECEDOR IN (SELECT CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR WHERE CGC = :CGC)",
         " ORDER BY MF.CODIGO_FORNECEDOR, MF.CODIGO_MATERIAL"});
    poe(Q_NatOperacao, {"SELECT NOP.CODIGO_NATUREZA_OPERACAO_PARA FROM KORVA_MAT.DEPARA_NATUREZA_OPERACAO NOP",
                        " WHERE NOP.CODIGO_NATUREZA_OPERACAO_DE = :CODIGO_NATUREZA_OPERACAO_DE",
                        "   AND SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA"});
    poe(Q_STIcmsPara, {"SELECT ST.CODIGO_ST_PARA FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA ST",
                       " WHERE ST.CODIGO_ST_DE = :CODIGO_ST_DE",
                       "   AND ST.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA"});
    // The category parameter is called CODIGO_CATEGORIA_ENTRADA here and in the PIS/COFINS query,
    // but SEQUENCIAL_CATEGORIA_ENTRADA in the CFOP and ICMS ones. All of them receive the same
    // category number.
    poe(Q_IPIPara, {"SELECT IPI.CODIGO_SITUACAO_IPI_PARA FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI IPI",
                    " WHERE IPI.CODIGO_SITUACAO_IPI_DE = :CODIGO_SITUACAO_IPI_DE",
                    "   AND IPI.SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO_CATEGORIA_ENTRADA"});
    // The target situation's default rates by the company's incidence:
    // non-cumulative unless the company says otherwise.
    poe(Q_PISCofinsPara,
        {"SELECT D.CODIGO_ST_PIS_COFINS_PARA,",
         "       CASE WHEN NVL((SELECT E.INCIDENCIA_TRIB_PIS_COFINS FROM KORVA_FIS.EMPRESA E",
         "                       WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA), 1) = 1",
         "            THEN S.ALIQ_PIS_NAO_CUMULATIVO ELSE S.ALIQ_PIS_CUMULATIVO END ALIQ_PIS_DEFAULT,",
         "       CASE WHEN NVL((SELECT E.INCIDENCIA_TRIB_PIS_COFINS FROM KORVA_FIS.EMPRESA E",
         "                       WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA), 1) = 1",
         "            THEN S.ALIQ_COFINS_NAO_CUMULATIVO ELSE S.ALIQ_COFINS_CUMULATIVO END ALIQ_COFINS_DEFAULT",
         "  FROM KORVA_MAT.DEPARA_ST_PIS_COFINS D, KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S",
         " WHERE S.CODIGO_SITUACAO_PIS_COFINS(+) = D.CODIGO_ST_PIS_COFINS_PARA",
         "   AND D.CODIGO_ST_PIS_COFINS_DE = :CODIGO_ST_PIS_COFINS_DE",
         "   AND D.SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO_CATEGORIA_ENTRADA"});
    // The latest earlier entry of the material from the supplier under the
    // same own CFOP.
    poe(Q_UltimoLancamento,
        {"select ie.situacao_tributaria_ipi, ie.situacao_tributaria_icms, ie.situacao_tributaria_pis",
         "  from korva_mat.item_entrada ie, korva_mat.nota_entrada ne",
         " where ne.sequencial_nota_entrada = ie.sequencial_nota_entrada",
         "   and ne.codigo_fornecedor = :codigo_fornecedor",
         "   and ie.codigo_material = :codigo_material",
         "   and ie.codigo_natureza_operacao = :codigo_natureza_operacao",
         " order by ne.data_entrada desc, ne.sequencial_nota_entrada desc"});
    // The join drops a parameter whose material does not exist, and the freight row then takes the
    // path without a parameter. Upper case on both sides makes the description match whatever its
    // case.
    poe(Q_BuscaParametroImport,
        {"SELECT P.* , M.ID_CLASSIFICACAO_FISCAL FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE P, KORVA_MAT.MATERIAL M",
         " WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND P.SEQUENCIAL_CATEGORIA_ENTRADA = :P_SEQUENCIAL_CATEGORIA",
         "   AND UPPER(P.MATERIAL_DESCRICAO_DE) = UPPER(:P_MATERIAL)"});
}

// Once bound, the handlers also fire for values the mapping itself assigns, not just for what the
// user types. The order of assignments in the methods below therefore matters: a value written
// after a code replaces what that code's handler may have put there.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaRegrasItens() {
    using T = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    db::TDataSet& d = *RxMemoryData;
    d.AfterOpen = rtl::Bind(this, &T::RxMemoryDataAfterOpen);
    d.FieldByName("ProdutoPara").OnValidate = rtl::Bind(this, &T::RxMemoryDataProdutoParaValidate);
    d.FieldByName("ProdutoPara").OnChange = rtl::Bind(this, &T::RxMemoryDataProdutoParaChange);
    d.FieldByName("UnidadeMaterial").OnValidate = rtl::Bind(this, &T::RxMemoryDataUnidadeMaterialValidate);
    d.FieldByName("FatorConversao").OnChange = rtl::Bind(this, &T::RxMemoryDataFatorConversaoChange);
    d.FieldByName("IcmsPara").OnChange = rtl::Bind(this, &T::RxMemoryDataIcmsParaChange);
    d.FieldByName("CofinsPara").OnChange = rtl::Bind(this, &T::RxMemoryDataCofinsParaChange);
    cxGrid1DBBandedTableView1UnidadeMaterial->PropertiesAs<vcl::TcxButtonEditProperties>()->OnButtonClick =
        rtl::Bind(this, &T::cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick);
    // Called directly as well, because a handler bound to AfterOpen runs only at the next opening
    // and the data set may already be open.
    RxMemoryDataAfterOpen(d);
}

// ---- the rule steps of the automatic taxes ---------------------------------------------------

int TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::EnquadramentoRegra() const {
    // Selects whose framing the ICMS and PIS/COFINS rules are searched with: the customer's for a
    // return category, otherwise the supplier's.
    return CategoriaDevolucao() ? EnquadramentoCliente : EnquadramentoFornecedor;
}

// A closed category query, a missing column and a null all count as no return, so the supplier
// framing is the fallback.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CategoriaDevolucao() const {
    db::TField* f = q_CategoriaEntrada->Active() ? q_CategoriaEntrada->FindField("DEVOLUCAO") : nullptr;
    return f && !f->IsNull() && f->AsInteger() == 1;
}

// Builds the product and category lines shared by the three missing-rule messages. It reads the
// current row, so ProdutoPara and ProdutoDescricao must be set by then; an empty category shows as
// 0 and a closed query gives no description.
std::string TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TextoProdutoCategoria() {
    db::TField* desc = q_CategoriaEntrada->Active() ? q_CategoriaEntrada->FindField("Descrição") : nullptr;
    return " Produto: " + RxMemoryData->FieldByName("ProdutoPara").AsString() + " - " +
           RxMemoryData->FieldByName("ProdutoDescricao").AsString() + CR + " Categoria: " +
           rtl::FloatToStr(FSeqCategoriaEntrada.IsNullOrEmpty() ? 0.0 : FSeqCategoriaEntrada.AsFloat()) + " - " +
           (desc ? desc->AsString() : std::string()) + CR;
}

// Runs one rule step and puts the tax's name in front of its error, so the user sees which of the
// taxes stopped the mapping. The new exception keeps only the text: a caller further up cannot
// tell the causes apart by type.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::EmEnvoltorio(const char* Imposto, const std::function<void()>& Passo) {
    try {
        Passo();
    } catch (const rtl::EAbort&) {
        // An abort is the silent exception and has to pass unchanged; in the handler below it
        // would turn into a visible error message. This handler must stay before the general one.
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Ocorreu um erro ao buscar as Regras de Impostos de ") + Imposto + ": " +
                             CR + e.what());
    }
}

// The rule searches take an integer category, so an empty one becomes 0 and a fraction would be
// cut off.
int64_t TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CategoriaRegra() const {
    return FSeqCategoriaEntrada.IsNullOrEmpty() ? 0 : int64_t(FSeqCategoriaEntrada.AsFloat());
}

// Searches by category, both states, nature, framing, fiscal classification and entry date. The
// row must be in editing and IdClassificacaoFiscal must already belong to its material; 0 stands
// there for an item without a known one.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PassoRegraICMS() {
    namespace R = U_RegraImpostoEntrada;
    const TRetornaRegra regra =
        R::BuscaRegraImpostoEntradaICMS(CategoriaRegra(), UF, UfEmpresa, NaturezaEstabelecimento, EnquadramentoRegra(),
                                        IdClassificacaoFiscal, edt_Data->Date());
    // Checked before the first assignment, so a missing rule leaves the row's ICMS fields as they
    // were.
    if (!R::RegraLocalizada(regra))
        throw ERegraAusente("Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: " + CR +
                             TextoProdutoCategoria() + " UF Origem: " + UF + CR + " UF Destino: " + UfEmpresa + CR +
                             " Natureza: " + std::to_string(NaturezaEstabelecimento) + CR + " Enquadramento: " +
                             (CategoriaDevolucao() ? EnquadramentoClienteDescricao : EnquadramentoFornecedorDescricao) +
                             CR + " Data Entrada: " + edt_Data->Text());
    db::TDataSet& d = *RxMemoryData;
    d.FieldByName("id_parametro_imp_ent_ICMS").SetValue(regra[R::icmsId]);
    d.FieldByName("CfopPara").SetValue(regra[R::icmsCFOP]);
    // The change handler of IcmsPara fires on this assignment, so the rule's rate has to follow it
    // in order to stand.
    d.FieldByName("IcmsPara").SetValue(regra[R::icmsCST]);
    d.FieldByName("AliquotaIcms").SetValue(regra[R::icmsAliquota]);
    PoeRegraICMSReducao(regra[R::icmsAliquotaReducao], regra[R::icmsFormatoICMSSTRetido]);
}

// With the rules on, the reduction and the retained ST format come from the rule. With them off,
// MapeiaItensNFe takes the reduction from the document and derives the format from its ST amount.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PoeRegraICMSReducao(const rtl::Variant& Reducao,
                                                                    const rtl::Variant& FormatoST) {
    RxMemoryData->FieldByName("ReducaoIcms").SetValue(Reducao);
    RxMemoryData->FieldByName("FORMATO_ICMS_ST_RETIDO").SetValue(FormatoST);
}

// This search goes by the issuer, IdEntidade, and not by the states or the framing. It stores
// rule, code and rate only; the IPI amount is left to the caller.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PassoRegraIPI() {
    namespace R = U_RegraImpostoEntrada;
    const TRetornaRegra regra = R::BuscaRegraImpostoEntradaIPI(CategoriaRegra(), IdClassificacaoFiscal,
                                                               int64_t(IdEntidade), edt_Data->Date());
    if (!R::RegraLocalizada(regra))
        throw ERegraAusente("Não foi encontrado uma Regra de impostos de IPI para entrada desse produto: " + CR +
                             TextoProdutoCategoria() + " Fornecedor: " + rtl::FloatToStr(IdEntidade) + " - " +
                             L_Remetente->Caption() + CR + " Data Entrada: " + edt_Data->Text() + CR +
                             "Classificação Fiscal: " + std::to_string(IdClassificacaoFiscal));
    db::TDataSet& d = *RxMemoryData;
    d.FieldByName("id_parametro_imp_ent_IPI").SetValue(regra[R::ipiId]);
    d.FieldByName("IpiPara").SetValue(regra[R::ipiCST]);
    d.FieldByName("AliquotaIPI").SetValue(regra[R::ipiAliquota]);
}

// Used for NF-e items only; the freight row calls PassoRegraIPI through RegrasImpostos and gets no
// amount here. The copy stands outside the wrapper, so an unreadable amount is not reported as a
// rule error.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PassoRegraIPIDoItem() {
    EmEnvoltorio("IPI", [this] { PassoRegraIPI(); });
    // Without it the item is posted with no IPI while its credit, the
    // rule's rate on the goods, is still taken off its cost.
    PoeValor("ValorIPI", ValorIPI);
}

// One rule answers for both taxes: a single situation goes to CofinsPara, while PIS and COFINS
// each get their own rate. Bases and amounts are not touched.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PassoRegraPisCofins() {
    namespace R = U_RegraImpostoEntrada;
    const TRetornaRegra regra = R::BuscaRegraImpostoEntradaPisCofins(
        CategoriaRegra(), IdClassificacaoFiscal, EnquadramentoRegra(), int64_t(IdEntidade), edt_Data->Date());
    if (!R::RegraLocalizada(regra))
        throw ERegraAusente("Não foi encontrado uma Regra de impostos de PISCOFINS para entrada desse produto: " +
                             CR + TextoProdutoCategoria() + " UF Origem: " + UF + CR + " UF Destino: " + UfEmpresa +
                             CR + " Natureza: " + std::to_string(NaturezaEstabelecimento) + CR +
                             " Enquadramento: " +
                             (CategoriaDevolucao() ? EnquadramentoClienteDescricao : EnquadramentoFornecedorDescricao));
    db::TDataSet& d = *RxMemoryData;
    d.FieldByName("id_parametro_imp_ent_PISCOFINS").SetValue(regra[R::pcId]);
    // Assigned before the two rates, since its change handler fires here and the rule's rates must
    // have the last word.
    d.FieldByName("CofinsPara").SetValue(regra[R::pcCST]);
    d.FieldByName("AliquotaPis").SetValue(regra[R::pcAliquotaPis]);
    d.FieldByName("AliquotaCofins").SetValue(regra[R::pcAliquotaCofins]);
}

// All three steps for a freight row, in one go. The first that fails ends the sequence, leaving
// the row unposted with the fields of the steps already done. NF-e items call the steps one by one
// because document values are read and copied in between.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RegrasImpostos() {
    EmEnvoltorio("ICMS", [this] { PassoRegraICMS(); });
    EmEnvoltorio("IPI", [this] { PassoRegraIPI(); });
    EmEnvoltorio("PISCOFINS", [this] { PassoRegraPisCofins(); });
}

// ---- the mapping -----------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PoeValor(const char* Campo, const std::string& Texto) {
    // An element the document leaves out keeps the row's value.
    if (!Texto.empty()) RxMemoryData->FieldByName(Campo).SetAsFloat(ValorXML(Texto).ToDouble());
}

// Expects CstICMS to hold the current row's situation, so the ICMS reader must run first. It only
// opens the two translations; the caller decides whether to use them, and with the automatic taxes
// their results are not written to the row.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AbreTraducoesCFOPeICMS(const std::string& Cfop) {
    const double categoria = FSeqCategoriaEntrada.AsFloat();
    // Opening an already open data set does nothing, so without the close the answer for the
    // previous row would remain.
    Q_NatOperacao->Close();
    Q_NatOperacao->ParamByName("CODIGO_NATUREZA_OPERACAO_DE").SetAsString(Cfop);
    Q_NatOperacao->ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(categoria);
    Q_NatOperacao->Open();
    // The row shows the code after SemMenosUm, whereas the translation below is searched with the
    // code exactly as read.
    RxMemoryData->FieldByName("IcmsDe").SetAsString(SemMenosUm(CstICMS));
    Q_STIcmsPara->Close();
    Q_STIcmsPara->ParamByName("CODIGO_ST_DE").SetAsString(CstICMS);
    Q_STIcmsPara->ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(categoria);
    Q_STIcmsPara->Open();
}

// Needs the current CstIPI and searches with its three-digit form, so "50" looks for "050".
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AbreTraducaoIPI() {
    Q_IPIPara->Close();
    Q_IPIPara->ParamByName("CODIGO_SITUACAO_IPI_DE").SetAsString(ChaveIPI(CstIPI));
    Q_IPIPara->ParamByName("CODIGO_CATEGORIA_ENTRADA").SetAsFloat(FSeqCategoriaEntrada.AsFloat());
    Q_IPIPara->Open();
}

// Carries over what the document says of retained ST and FCP. It serves both modes, as the ICMS
// rule step sets none of these fields; elements the document leaves out are skipped one by one.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CopiaSTeFCP() {
    PoeValor("ALIQUOTA_ICMS_ST_RETIDO", AliquotaICMSST);
    PoeValor("BASE_CALCULO_ICMS_ST_RETIDO", BaseICMSST);
    PoeValor("ALIQUOTA_RED_ICMS_ST_RETIDO", AliquotaICMSReducaoST);
    PoeValor("VALOR_ICMS_ST_RETIDO", ValorICMSST);
    PoeValor("BASE_CALCULO_FCP_ST", BaseCalculoFCPST);
    PoeValor("ALIQUOTA_CALCULO_FCP_ST", AliquotaCalculoFCPST);
    PoeValor("VALOR_FCP_ST", ValorFCPST);
    PoeValor("BASE_CALCULO_FCP_ST_RET", BaseCalculoFCPSTRet);
    PoeValor("ALIQUOTA_CALCULO_FCP_ST_RET", AliquotaCalculooFCPSTRet);
    PoeValor("VALOR_FCP_ST_RET", ValoroFCPSTRet);
}

// An empty or unreadable category text counts as 0 and ends the method before anything changes,
// old_Categoria included.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaDeParaCategoria() {
    const double categoria = U_Geral::TextoParaValor(edt_CategoriaEntrada->Text(), 0);
    if (categoria <= 0) return;
    // First of all: a failure further on must not map the document twice.
    old_Categoria = categoria;
    // Any type other than "NFe" goes down the CT-e path and so needs DocXMLCTe to be loaded.
    if (TipoDocumento() != "NFe")
        MapeiaFreteCTe();
    else
        MapeiaItensNFe();
}

// The whole service value goes into a single row numbered 0. The word "FRETE" is more than a
// caption: it is also the key by which the category's freight parameter is found.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MapeiaFreteCTe() {
    MapeiaLinhaFreteCTe(0, "FRETE", DocXMLCTe->Get_CTe()->Get_InfCte()->Get_VPrest()->Get_VTPrest());
}

// The query must be open on a found parameter. The own CFOP is not among the copied values; it
// comes from the rules or from the CFOP translation. The ICMS and PIS/COFINS situations are
// assigned before their rates because their handlers fire on change.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicaParametroFrete(db::TQuery& p) {
    db::TDataSet& d = *RxMemoryData;
    auto F = [&d](const char* c) -> db::TField& { return d.FieldByName(c); };
    F("IcmsPara").SetValue(p.FieldByName("CST_ICMS").Value());
    F("IpiPara").SetValue(p.FieldByName("CST_IPI").Value());
    F("CofinsPara").SetValue(p.FieldByName("CST_PIS_COFINS").Value());
    F("AliquotaIPI").SetValue(p.FieldByName("ALIQUOTA_IPI").Value());
    F("AliquotaPis").SetValue(p.FieldByName("ALIQUOTA_PIS").Value());
    F("AliquotaCofins").SetValue(p.FieldByName("ALIQUOTA_COFINS").Value());
    F("AliquotaIcms").SetValue(p.FieldByName("ALIQUOTA_ICMS").Value());
}

// Adds one freight row and fills it in one of two ways. With a freight parameter for the
// description, the row gets its material and stays in editing; without one, the material fields
// are cleared and the row is posted here. Code that follows a call must cope with both states.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MapeiaLinhaFreteCTe(int Item, const std::string& Descricao,
                                                                    const std::string& Valor,
                                                                    const ParteFrete& Parte) {
    db::TDataSet& d = *RxMemoryData;
    auto F = [&d](const char* c) -> db::TField& { return d.FieldByName(c); };
    auto inf = DocXMLCTe->Get_CTe()->Get_InfCte();
    d.Append();
    F("ProdutoDe").SetAsString("");
    F("id_item").SetAsInteger(Item);
    F("ProdutoDescricao").SetAsString(Descricao);
    PoeValor("ProdutoUnitario", Valor);
    PoeValor("ProdutoValor", Valor);
    // Freight has no discount or expenses of its own, so net and gross value are the same.
    F("ProdutoValorLiquido").SetValue(F("ProdutoValor").Value());

    db::TQuery& p = *Q_BuscaParametroImport;
    p.Close();
    p.ParamByName("P_MATERIAL").SetAsString(rtl::UpperCase(F("ProdutoDescricao").AsString()));
    p.ParamByName("P_SEQUENCIAL_CATEGORIA").SetAsFloat(FSeqCategoriaEntrada.AsFloat());
    p.Open();
    const std::string cfop = inf->Get_Ide()->Get_CFOP();
    // The order inside matters: the reader sets CstICMS, which the translation opened afterwards
    // is searched by.
    auto leICMS = [&] {
        F("CfopDe").SetAsString(cfop);
        LeICMSCTe(inf->Get_Imp(), CstICMS, AliquotaICMS, BaseICMS, ValorICMS, AliquotaICMSST, BaseICMSST,
                  ValorICMSST);
        AbreTraducoesCFOPeICMS(cfop);
    };
    if (!p.IsEmpty()) {
        IdClassificacaoFiscal = int(p.FieldByName("ID_CLASSIFICACAO_FISCAL").AsInteger());
        // With quantity 1 the unit value and the total, both set from the same text above, agree.
        F("ProdutoQtde").SetAsFloat(1);
        F("UnidadeMedida").SetAsString(p.FieldByName("UNIDADE_MEDIDA").AsString());
        // Fires the validate and change handlers of ProdutoPara, so the unit goes in before and
        // the stored description after it.
        F("ProdutoPara").SetAsString(p.FieldByName("CODIGO_MATERIAL").AsString());
        // The assignment above runs handlers, and the row may not be in editing when they return;
        // the next assignment needs it to be.
        if (d.State() != db::dsEdit && d.State() != db::dsInsert) d.Edit();
        // The stored freight description, not the material's name.
        F("DescricaoProdutoPara").SetAsString(p.FieldByName("MATERIAL_DESCRICAO_DE").AsString());
        leICMS();
        // Applied before the rules, so that where both give a code or a rate, the rule's value
        // replaces the parameter's. When the parameter does not serve both modes, it is applied
        // only further down, with the rules off; either way it is applied at most once.
        if (ParametroFreteNosDoisModos()) AplicaParametroFrete(p);
        if (vImpostoEntradaAutomatico) {
            RegrasImpostos();
        } else {
            if (!ParametroFreteNosDoisModos()) AplicaParametroFrete(p);
            F("CfopPara").SetAsString(Primeiro(*Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA"));
            // A translated situation beats the parameter's, but only if the table has a row.
            // Without this test the parameter's CST would be overwritten by an empty result.
            if (!Q_STIcmsPara->IsEmpty()) F("IcmsPara").SetAsString(Primeiro(*Q_STIcmsPara, "CODIGO_ST_PARA"));
        }
        // The parameter, like the rules, gives codes and rates, never the tax.
        MantemICMSDoCTe(Parte);
        btnVisualizaRegrasImpostos->SetVisible(vImpostoEntradaAutomatico);
        // Left in editing: the next operation on the items posts it.
        return;
    }
    // Reset so that the rules below do not search with the classification of a material from an
    // earlier row.
    IdClassificacaoFiscal = 0;
    F("ProdutoQtde").SetAsFloat(1);
    for (const char* c : {"UnidadeMedida", "ProdutoPara", "DescricaoProdutoPara", "AplicacaoDireta"}) F(c).Clear();
    leICMS();
    F("IpiDe").SetAsString(CstIPI);
    AbreTraducaoIPI();
    if (vImpostoEntradaAutomatico) {
        RegrasImpostos();
        MantemICMSDoCTe(Parte);
        // A freight row takes no PIS/COFINS amounts of its own.
        for (const char* c : {"BaseCalculoCofins", "ValorCofins", "BaseCalculoPIS", "ValorPIS"}) F(c).SetAsFloat(0);
        CstPIS.clear();
        btnVisualizaRegrasImpostos->SetVisible(true);
    } else {
        F("CfopPara").SetAsString(Primeiro(*Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA"));
        F("IcmsPara").SetAsString(Primeiro(*Q_STIcmsPara, "CODIGO_ST_PARA"));
        // Real zeros and not empty texts: PoeValor skips an empty text, and the three IPI fields
        // would keep the row's value.
        AliquotaIPI = "0";
        BaseIPI = "0";
        ValorIPI = "0";
        CstIPI = "053";
        if (!Q_IPIPara->IsEmpty()) F("IpiPara").SetAsString(Primeiro(*Q_IPIPara, "CODIGO_SITUACAO_IPI_PARA"));
        CstCOFINS.clear();
        CstPIS.clear();
        F("CofinsDe").SetAsString("");
        for (const char* c :
             {"AliquotaCofins", "BaseCalculoCofins", "ValorCofins", "AliquotaPis", "BaseCalculoPIS", "ValorPIS"})
            F(c).SetAsFloat(0);
        F("CofinsPara").SetAsString("");
        // Rates are copied whole while bases and amounts go through the row's share. If a CT-e is
        // split over two rows, a 12 percent rate holds for both, but each may carry only its part
        // of the base and the tax.
        PoeValor("AliquotaIcms", AliquotaICMS);
        PoeValor("AliquotaIcmsST", AliquotaICMSST);
        PoeValor("AliquotaIPI", AliquotaIPI);
        PoeParteDoCTe("BaseCalculoIcms", BaseICMS, Parte);
        PoeParteDoCTe("BaseCalculoIcmsST", BaseICMSST, Parte);
        PoeValor("BaseCalculoIPI", BaseIPI);
        PoeParteDoCTe("ValorIcms", ValorICMS, Parte);
        PoeParteDoCTe("ValorIcmsST", ValorICMSST, Parte);
        PoeValor("ValorIPI", ValorIPI);
        btnVisualizaRegrasImpostos->SetVisible(false);
    }
    for (const char* c : {"ValorFrete", "DescontoItem", "DespesasAcessorias"}) F(c).SetAsFloat(0);
    F("UnidadeMedida").SetAsString("");
    d.Post();
}

// The rules or the category's freight parameter give the freight row its own
// situation, CFOP and rate, but the ICMS base and amount are the ones the
// carrier's CT-e states: without them a
// taxed freight row would be stored with a rate and no tax, and its item
// checks refuse it at the closing.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MantemICMSDoCTe(const ParteFrete& Parte) {
    // Relies on LeICMSCTe having run for this row. A group 45 gives "0" and the field is written;
    // a group 60 gives no base or amount, and the field keeps its value.
    PoeParteDoCTe("BaseCalculoIcms", BaseICMS, Parte);
    PoeParteDoCTe("ValorIcms", ValorICMS, Parte);
}

// Each component row its share of the CT-e's amount, instead of each
// carrying all of it; an element the CT-e leaves out keeps the row's value.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PoeParteDoCTe(const char* Campo, const std::string& Texto,
                                                             const ParteFrete& Parte) {
    if (!Texto.empty()) RxMemoryData->FieldByName(Campo).SetAsFloat(xmlimport_detail::ParteDoCTe(Texto, Parte).ToDouble());
}

// Starts the row and leaves it in insertion; MapeiaItensNFe posts it once the taxes are in. The
// net value is the goods less discount plus other expenses: 100 less 10 plus 5 gives 95. Freight
// is stored in its own field but not added.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::NovoItemNFe(const xmlimport_detail::ProdutoXML& p) {
    db::TDataSet& d = *RxMemoryData;
    auto F = [&d](const char* c) -> db::TField& { return d.FieldByName(c); };
    d.Append();
    F("ProdutoDe").SetAsString(p.cProd);
    F("ProdutoDescricao").SetAsString(p.xProd);
    F("id_item").SetAsInteger(rtl::StrToInt(p.nItem));
    PoeValor("ProdutoQtde", p.qCom);
    F("UnidadeMedida").SetAsString(p.uCom);
    PoeValor("ProdutoUnitario", p.vUnCom);
    PoeValor("ProdutoValor", p.vProd);
    PoeValor("ValorFrete", p.vFrete);
    PoeValor("DescontoItem", p.vDesc);
    PoeValor("DespesasAcessorias", p.vOutro);
    // Taken from the fields and not from the texts, so an element missing in the document counts
    // with whatever the row holds.
    oraemu::Decimal liquido = Dec(F("ProdutoValor"));
    // Only a positive discount is subtracted; a zero or negative one leaves the net value alone,
    // and the same goes for the expenses below.
    if (Dec(F("DescontoItem")).Sign() > 0) liquido = liquido - Dec(F("DescontoItem"));
    if (Dec(F("DespesasAcessorias")).Sign() > 0) liquido = liquido + Dec(F("DespesasAcessorias"));
    F("ProdutoValorLiquido").SetAsFloat(liquido.ToDouble());
}

// Finds the own material by the issuer's tax number and the supplier's product code, and tells
// whether there was one. On success the query stays open on the winning link, from which
// MapeiaItensNFe later takes the supplier and material codes.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeProdutoFornecedor(const std::string& cProd) {
    db::TDataSet& d = *RxMemoryData;
    Q_MaterialFornecedor->Close();
    Q_MaterialFornecedor->ParamByName("CGC").SetAsString(CNPJEmitente);
    Q_MaterialFornecedor->ParamByName("CODIGO_MATERIAL_FORNECEDOR").SetAsString(cProd);
    Q_MaterialFornecedor->Open();
    if (!Q_MaterialFornecedor->IsEmpty()) {
        IdClassificacaoFiscal = int(Q_MaterialFornecedor->FieldByName("ID_CLASSIFICACAO_FISCAL").AsInteger());
        d.FieldByName("ProdutoPara").SetAsString(Q_MaterialFornecedor->FieldByName("CODIGO_MATERIAL").AsString());
        // Assigning ProdutoPara runs its handlers, so editing is resumed if they ended it; the tax
        // steps go on writing to this row.
        if (d.State() != db::dsEdit && d.State() != db::dsInsert) d.Edit();
        return true;
    }
    // An unlinked product must not inherit the previous item's classification, since the rule
    // searches use it.
    IdClassificacaoFiscal = 0;
    for (const char* c : {"ProdutoPara", "DescricaoProdutoPara", "CodigoAlmoxarifado", "AplicacaoDireta"})
        d.FieldByName(c).Clear();
    return false;
}

// Maps the items in document order, one posted row for each. An error in the middle leaves the
// earlier rows posted and the current one unposted, and old_Categoria already holds the category.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MapeiaItensNFe() {
    db::TDataSet& d = *RxMemoryData;
    auto F = [&d](const char* c) -> db::TField& { return d.FieldByName(c); };
    {
        foundation_detail::Consulta q;
        q.Linha("select INFORMAR_QTDE_AUX_MOV_ESTOQUE from korva_mat.categoria_nota_entrada "
                "where sequencial_categoria_entrada = :sequencial_categoria_entrada");
        q.ParamByName("sequencial_categoria_entrada").SetAsString(edt_CategoriaEntrada->Text());
        q.Open();
        // A category that is not found counts as 0.
        calcula_qtd = q.IsEmpty() ? 0 : q.FieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE").AsFloat();
    }
    const double categoria = FSeqCategoriaEntrada.AsFloat();
    auto dets = DocXML->Get_NFe()->Get_InfNFe()->Get_Det();
    for (int i = 0; i < dets->Count(); ++i) {
        auto det = dets->Get_Item(i);
        auto prod = det->Get_Prod();
        auto imposto = det->Get_Imposto();
        NovoItemNFe(xmlimport_detail::ProdutoDoItem(det));
        const std::string cfop = prod->Get_CFOP();
        F("CfopDe").SetAsString(cfop);
        // Must come before the tax steps, which read the classification it sets and name its
        // product in their messages.
        const bool achou = LeProdutoFornecedor(prod->Get_CProd());

        // CFOP and ICMS.
        LeICMSNFe(imposto ? imposto->Get_ICMS() : nullptr, CstICMS, AliquotaICMS, BaseICMS, ValorICMS,
                  AliquotaICMSReducao, AliquotaICMSST, BaseICMSST, ValorICMSST, AliquotaICMSReducaoST,
                  BaseCalculoFCPST, AliquotaCalculoFCPST, ValorFCPST, BaseCalculoFCPSTRet, AliquotaCalculooFCPSTRet,
                  ValoroFCPSTRet);
        AbreTraducoesCFOPeICMS(cfop);
        if (vImpostoEntradaAutomatico) {
            // The ST and FCP copy shares the wrapper with the rule, so an unreadable amount there
            // is reported under ICMS as well.
            EmEnvoltorio("ICMS", [this] {
                PassoRegraICMS();
                CopiaSTeFCP();
            });
        } else {
            F("CfopPara").SetAsString(Primeiro(*Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA"));
            F("IcmsPara").SetAsString(Primeiro(*Q_STIcmsPara, "CODIGO_ST_PARA"));
        }

        // IPI.
        LeIPI(imposto ? imposto->Get_IPI() : nullptr, CstIPI, AliquotaIPI, BaseIPI, ValorIPI);
        F("IpiDe").SetAsString(SemMenosUm(CstIPI));
        AbreTraducaoIPI();
        if (vImpostoEntradaAutomatico) {
            PassoRegraIPIDoItem();
        } else {
            F("IpiPara").SetAsString(Primeiro(*Q_IPIPara, "CODIGO_SITUACAO_IPI_PARA"));
            // With no IPI situation in the document, the material's latest entry from this
            // supplier under the same own CFOP is consulted. That takes a linked material, because
            // both codes come from the link's query.
            if (CstIPI.empty() && achou) {
                db::TQuery& u = *Q_UltimoLancamento;
                u.Close();
                u.ParamByName("codigo_fornecedor").SetAsFloat(
                    Q_MaterialFornecedor->FieldByName("CODIGO_FORNECEDOR").AsFloat());
                u.ParamByName("codigo_material").SetAsString(
                    Q_MaterialFornecedor->FieldByName("CODIGO_MATERIAL").AsString());
                // Without a CFOP translation the search runs with 0.
                u.ParamByName("codigo_natureza_operacao")
                    .SetAsFloat(Q_NatOperacao->IsEmpty()
                                    ? 0.0
                                    : Q_NatOperacao->FieldByName("CODIGO_NATUREZA_OPERACAO_PARA").AsFloat());
                u.Open();
                // Replaces the translated situation only when an earlier entry exists; otherwise
                // the translation of "000" stands.
                if (!u.IsEmpty()) F("IpiPara").SetValue(u.FieldByName("situacao_tributaria_ipi").Value());
            }
        }

        // PIS and COFINS: the row shows the PIS situation, the translation is
        // keyed on the COFINS one.
        LeCOFINS(imposto ? imposto->Get_COFINS() : nullptr, CstCOFINS, AliquotaCOFINS, BaseCOFINS, ValorCOFINS);
        F("CofinsDe").SetAsString(SemMenosUm(CstCOFINS));
        LePIS(imposto ? imposto->Get_PIS() : nullptr, CstPIS, AliquotaPIS, BasePIS, ValorPIS);
        F("CofinsDe").SetAsString(SemMenosUm(CstPIS));
        if (vImpostoEntradaAutomatico) {
            // Only the situation and the rates are set in this mode; the document's PIS and COFINS
            // bases and amounts are not copied to the row here.
            EmEnvoltorio("PISCOFINS", [this] { PassoRegraPisCofins(); });
            btnVisualizaRegrasImpostos->SetVisible(true);
        } else {
            // The document's figures go in first, so that the default rates below can replace them
            // and find out whether a base exists.
            PoeValor("AliquotaCofins", AliquotaCOFINS);
            PoeValor("BaseCalculoCofins", BaseCOFINS);
            PoeValor("ValorCofins", ValorCOFINS);
            PoeValor("AliquotaPis", AliquotaPIS);
            PoeValor("BaseCalculoPIS", BasePIS);
            PoeValor("ValorPIS", ValorPIS);
            db::TQuery& pc = *Q_PISCofinsPara;
            pc.Close();
            pc.ParamByName("CODIGO_ST_PIS_COFINS_DE").SetAsString(CstCOFINS);
            pc.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
            pc.ParamByName("CODIGO_CATEGORIA_ENTRADA").SetAsFloat(categoria);
            pc.Open();
            if (!pc.IsEmpty()) {
                // A default rate of the target situation replaces the
                // document's and lets the user change it.
                auto padrao = [&](const char* aliquotaPadrao, const char* aliquota, const char* base,
                                  const char* valor) {
                    const oraemu::Decimal a = oraemu::Decimal::Of(pc.FieldByName(aliquotaPadrao).AsFloat());
                    // Without a positive default the document's rate, base and amount all stay.
                    if (a.Sign() <= 0) return;
                    F(aliquota).SetAsFloat(a.ToDouble());
                    // A document without a base borrows the net value, at this point still without
                    // the IPI that is added further down.
                    if (F(base).AsFloat() == 0) F(base).SetAsFloat(F("ProdutoValorLiquido").AsFloat());
                    const oraemu::Decimal v =
                        oraemu::Decimal::Divide(a * Dec(F(base)), oraemu::Decimal::Of(int64_t(100)));
                    // Base 200 at 1.65 percent gives 3.30. Ties go to the even cent: base 50 at
                    // 0.25 percent is 0.125 and becomes 0.12.
                    F(valor).SetAsFloat(v.RoundHalfEven(2).ToDouble());
                    // One item with a default rate is enough to set this, and later items do not
                    // take it back within the loop.
                    permiteAlterarAliqPISCOFINS = true;
                };
                padrao("ALIQ_PIS_DEFAULT", "AliquotaPis", "BaseCalculoPIS", "ValorPIS");
                padrao("ALIQ_COFINS_DEFAULT", "AliquotaCofins", "BaseCalculoCofins", "ValorCofins");
                F("CofinsPara").SetAsString(pc.FieldByName("CODIGO_ST_PIS_COFINS_PARA").AsString());
            } else {
                F("CofinsPara").SetAsString("");
            }
            // Comes after IcmsPara was assigned above, so the document's rate replaces one that
            // its change handler may have set.
            PoeValor("AliquotaIcms", AliquotaICMS);
            PoeValor("AliquotaIcmsST", AliquotaICMSST);
            PoeValor("AliquotaIPI", AliquotaIPI);
            PoeValor("ReducaoIcms", AliquotaICMSReducao);
            PoeValor("BaseCalculoIcms", BaseICMS);
            PoeValor("BaseCalculoIcmsST", BaseICMSST);
            PoeValor("BaseCalculoIPI", BaseIPI);
            PoeValor("ValorIcms", ValorICMS);
            PoeValor("ValorIcmsST", ValorICMSST);
            CopiaSTeFCP();
            // A zero written with its decimals ("0.00", as the layout allows) is no retained ST either.
            if (!ValorICMSST.empty() && !ValorXML(ValorICMSST).IsZero())
                F("FORMATO_ICMS_ST_RETIDO").SetAsFloat(1);
            else
                F("FORMATO_ICMS_ST_RETIDO").Clear();
            if (!ValorIPI.empty()) {
                // The IPI raises the net value and the PIS base, not the COFINS one.
                const oraemu::Decimal ipi = ValorXML(ValorIPI);
                F("ValorIPI").SetAsFloat(ipi.ToDouble());
                // A net value of 95 with an IPI of 9.50 becomes 104.50. This must follow the
                // default rates, whose borrowed base is the net value before IPI.
                F("ProdutoValorLiquido").SetAsFloat((Dec(F("ProdutoValorLiquido")) + ipi).ToDouble());
                // A zero base means the item has no PIS base, and the IPI alone must not create
                // one.
                if (F("BaseCalculoPIS").AsFloat() != 0)
                    F("BaseCalculoPIS").SetAsFloat((Dec(F("BaseCalculoPIS")) + ipi).ToDouble());
            }
            btnVisualizaRegrasImpostos->SetVisible(false);
        }
        // Ends the insertion begun in NovoItemNFe, so every field of the item has to be written
        // before this point.
        d.Post();
    }
}
