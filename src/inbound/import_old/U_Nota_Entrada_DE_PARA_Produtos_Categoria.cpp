// The entry category of the old import screen: the first category accepted
// reads the document's items and maps their CFOP and tax situations by the
// category's DE-PARA tables (a CT-e's freight components by its import
// parameters); every later one only proposes the titles again.
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/import_old/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/xmlimport/Comum.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "xmlbinding/cte_v104/procCTe_v104.h"
#include "xmlbinding/nfe_v200/procNFe_v200.h"

using xmlimport_detail::EmEdicao;
using xmlimport_detail::Editando;
using xmlimport_detail::ValorXML;

namespace {

// Takes out every "-1" wherever it stands, so "-1" alone gives an empty text and "060" passes
// unchanged. It serves the columns that show the document's code; the DE-PARA lookups get the code
// without this cut.
std::string SemMenosUm(const std::string& Codigo) { return rtl::StringReplace(Codigo, "-1", "", {rtl::rfReplaceAll}); }

// An amount of the XML into a number field; the conversion error for a text
// that is no number.
void PoeNumero(db::TDataSet& d, const char* Campo, const std::string& Texto) {
    d.FieldByName(Campo).SetAsFloat(ValorXML(Texto).ToDouble());
}
// An empty text leaves the field as it was, which in a freshly appended row is null. That keeps a
// tax the document does not state apart from one stated as "0", which is written as 0.
void PoeSeHouver(db::TDataSet& d, const char* Campo, const std::string& Texto) {
    if (!Texto.empty()) PoeNumero(d, Campo, Texto);
}

// The six ICMS outputs of a sub-group, each read only where the sub-group
// carries it.
struct LeituraIcms {
    // All seven start empty, and whatever the sub-group at hand does not carry goes out empty.
    std::string CST, Aliquota, AliquotaST, Base, BaseST, Valor, ValorST;
    // Overwrites all seven outputs, the empty ones too. The callers pass form members that still
    // hold the previous item's texts, so skipping an empty one would give an exempt item the rate
    // of the item before it. All the parameters are strings: a swapped pair compiles without
    // complaint.
    void Entrega(std::string& cst, std::string& aliquota, std::string& aliquotaST, std::string& base,
                 std::string& baseST, std::string& valor, std::string& valorST) const {
        cst = CST;
        aliquota = Aliquota;
        aliquotaST = AliquotaST;
        base = Base;
        baseST = BaseST;
        valor = Valor;
        valorST = ValorST;
    }
};

}  // namespace

// ---- the category field ---------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::edt_CategoriaEntradaExit(rtl::TObject*) {
    // The description is looked up and shown before the number is judged, so zero or an unknown
    // number blanks the label instead of leaving the former category's name beside it.
    const double categoria = double(edt_CategoriaEntrada->Value());
    // 1
    const rtl::Variant descricao = U_KORVA::RetornaCampo("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO",
                                                         "SEQUENCIAL_CATEGORIA_ENTRADA", "", rtl::Variant(categoria));
    lblCategoria->SetCaption(descricao.IsNullOrEmpty() ? std::string() : descricao.AsString());
    // 2
    if (categoria <= 0) return;
    // 3: the items are read with the first category only.
    if (old_Categoria == 0) {
        // Only the first category opens this query; a later category does not reopen it, so it
        // stays on the row of the category that mapped the items.
        q_CategoriaEntrada->Close();
        q_CategoriaEntrada->ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(categoria);
        q_CategoriaEntrada->Open();
        if (q_CategoriaEntrada->IsEmpty()) {
            vcl::Application->MessageBox("Categoria de entrada não cadastrada", ".:: Informação ::.",
                                         vcl::MB_ICONINFORMATION);
            if (edt_CategoriaEntrada->CanFocus()) edt_CategoriaEntrada->SetFocus();
            // Ends the handler silently after the box. old_Categoria is still 0 here, so the next
            // number typed is treated as the first category again and can still read the items.
            rtl::Abort();
        }
        // Must precede the mapping: DePara and the CT-e parameter query take the category from
        // this property, not from the edit box.
        SetSeqCategoriaEntrada(rtl::Variant(categoria));
        // Set before the items are read, so an exception halfway through the reading also uses up
        // the first category, and a second exit does not append the same items again.
        old_Categoria = categoria;
        buscaDeParaCategoria();
    } else if (!xmlimport_detail::CategoriaCadastrada(categoria)) {
        // The items stay mapped by the first category, but titles are not
        // proposed for a number that names no category.
        Recusa("Categoria de entrada não cadastrada", ".:: Informação ::.", edt_CategoriaEntrada);
    }
    // 4
    geraTitulosAutomaticos();
}

void TF_Nota_Entrada_DE_PARA_Produtos::edt_CategoriaEntradaKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    // The button goes along as the sender because the search ignores a call from anything else.
    if (Key == vcl::VK_F3) b_PesquisaClick(b_Pesquisa);
}

void TF_Nota_Entrada_DE_PARA_Produtos::b_PesquisaClick(rtl::TObject* Sender) {
    if (Sender != b_Pesquisa) return;
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(
        "SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\" FROM "
        "KORVA_MAT.CATEGORIA_NOTA_ENTRADA ORDER BY DESCRICAO",
        2, 3);
    // A search closed without a choice changes nothing: the category, its label and the proposed
    // titles stay.
    if (escolha.IsNullOrEmpty()) return;
    edt_CategoriaEntrada->SetText(escolha.AsString());
    // Setting the text does not by itself leave the field, so the exit handler is called directly;
    // a category picked from the list then passes the same checks as a typed one.
    edt_CategoriaEntradaExit(edt_CategoriaEntrada);
}

// ---- the DE-PARA tables ------------------------------------------------------------------------------------

std::string TF_Nota_Entrada_DE_PARA_Produtos::DePara(const char* Tabela, const char* De, const char* Para,
                                                     const std::string& Codigo) {
    // Table and column names cannot be bound as parameters, so they are joined into the text and
    // have to be constants of the program. The code comes from the document and is bound. If
    // several rows fit, the first one fetched counts, and no order is asked for.
    foundation_detail::Consulta q;
    q.Linha(std::string("SELECT ") + Para + " FROM KORVA_MAT." + Tabela +
            " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND " + De + " = :CODIGO");
    // While no category has been accepted the lookup asks for category 0.
    q.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")
        .SetAsFloat(FSeqCategoriaEntrada.IsNullOrEmpty() ? 0.0 : FSeqCategoriaEntrada.AsFloat());
    q.ParamByName("CODIGO").SetAsString(Codigo);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName(Para).AsString();
}

// Writes the texts the readers left in the form's members, so it has to run after the ICMS and IPI
// readings of the same item. Rates and the IPI go in whole; only ICMS and ST bases and amounts are
// cut to the component's part. A 12% rate holds for each component alike, while the document's
// single ICMS amount would be counted once per component if each row took all of it. An NF-e item
// uses the default part, the whole.
void TF_Nota_Entrada_DE_PARA_Produtos::PoeImpostos(const xmlimport_detail::ParteFrete& Parte) {
    db::TDataSet& d = *RxMemoryData;
    auto parte = [&](const char* Campo, const std::string& Texto) {
        if (!Texto.empty()) d.FieldByName(Campo).SetAsFloat(xmlimport_detail::ParteDoCTe(Texto, Parte).ToDouble());
    };
    PoeSeHouver(d, "AliquotaIcms", AliquotaICMS);
    PoeSeHouver(d, "AliquotaIcmsST", AliquotaICMSST);
    PoeSeHouver(d, "AliquotaIPI", AliquotaIPI);
    parte("BaseCalculoIcms", BaseICMS);
    parte("BaseCalculoIcmsST", BaseICMSST);
    PoeSeHouver(d, "BaseCalculoIPI", BaseIPI);
    parte("ValorIcms", ValorICMS);
    parte("ValorIcmsST", ValorICMSST);
    PoeSeHouver(d, "ValorIPI", ValorIPIItem);
}

// Either branch appends to RxMemoryData without emptying it first, so a second call would double
// the items. The old_Categoria test in the exit handler is what keeps it to one.
void TF_Nota_Entrada_DE_PARA_Produtos::buscaDeParaCategoria() {
    if (EhCTe())
        MapeiaCTe();
    else
        MapeiaNFe();
}

// Appends and posts one row per item of the NF-e. The tax members are working storage for the
// current item only, refilled by the readers in each turn before they are written to the row.
void TF_Nota_Entrada_DE_PARA_Produtos::MapeiaNFe() {
    db::TDataSet& d = *RxMemoryData;
    auto dets = DocXML->Get_NFe()->Get_InfNFe()->Get_Det();
    for (int i = 0; i < dets->Count(); ++i) {
        auto det = dets->Get_Item(i);
        auto prod = det->Get_Prod();
        auto imposto = det->Get_Imposto();
        d.Append();
        // 1
        const std::string cProd = prod->Get_CProd();
        d.FieldByName("ProdutoDe").SetAsString(cProd);
        d.FieldByName("ProdutoDescricao").SetAsString(prod->Get_XProd());
        // Quantity, unit price and total are written without a test for an empty text, unlike the
        // optional amounts further down.
        PoeNumero(d, "ProdutoQtde", prod->Get_QCom());
        d.FieldByName("UnidadeMedida").SetAsString(prod->Get_UCom());
        PoeNumero(d, "ProdutoUnitario", prod->Get_VUnCom());
        PoeNumero(d, "ProdutoValor", prod->Get_VProd());
        d.FieldByName("CfopDe").SetAsString(prod->Get_CFOP());
        // 2: the supplier's product memory.
        foundation_detail::Consulta m;
        // The supplier is found by the issuer's tax number and not by codFornec, so a material
        // remembered under any supplier record with that number is found. The first row fetched
        // decides when there are several.
        m.Linha("SELECT MF.CODIGO_MATERIAL FROM KORVA_MAT.MATERIAL_FORNECEDOR MF")
            .Linha(" WHERE MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR")
            .Linha("   AND MF.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR F")
            .Linha("                                 WHERE F.CGC = :CGC)");
        m.ParamByName("CODIGO_MATERIAL_FORNECEDOR").SetAsString(cProd);
        m.ParamByName("CGC").SetAsString(CNPJEmitente);
        m.Open();
        if (!m.IsEmpty()) {
            d.FieldByName("ProdutoPara").SetAsString(m.FieldByName("CODIGO_MATERIAL").AsString());
            // The writes below need the row in an editing state, which is made sure of again after
            // the material has been assigned.
            EmEdicao(d);
        } else {
            // The warehouse and the direct-application mark become null, meaning not known, rather
            // than 0, which would read as a value.
            d.FieldByName("ProdutoPara").SetAsString("");
            d.FieldByName("DescricaoProdutoPara").SetAsString("");
            d.FieldByName("CodigoAlmoxarifado").Clear();
            d.FieldByName("AplicacaoDireta").Clear();
        }
        // 3
        d.FieldByName("CfopPara")
            .SetAsString(DePara("DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE",
                                "CODIGO_NATUREZA_OPERACAO_PARA", d.FieldByName("CfopDe").AsString()));
        // 4
        LeIcmsNFe(imposto->Get_ICMS(), CstICMS, AliquotaICMS, AliquotaICMSST, BaseICMS, BaseICMSST, ValorICMS,
                  ValorICMSST);
        // The shown code loses its "-1", but the lookup below uses CstICMS as read, so the De side
        // of the table must hold the full form, such as "060" for origin 0 and CST 60.
        d.FieldByName("IcmsDe").SetAsString(SemMenosUm(CstICMS));
        d.FieldByName("IcmsPara")
            .SetAsString(DePara("DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", CstICMS));
        // 5: the IPI key without its point, three digits.
        LeIpiNFe(imposto->Get_IPI(), CstIPI, AliquotaIPI, BaseIPI, ValorIPIItem);
        d.FieldByName("IpiDe").SetAsString(SemMenosUm(CstIPI));
        // The key is brought to the three-digit form that the CT-e mapping writes directly as
        // "053"; the table has to hold its IPI codes that way, without points.
        d.FieldByName("IpiPara")
            .SetAsString(DePara("DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA",
                                xmlimport_detail::TresDigitos(rtl::StringReplace(CstIPI, ".", "",
                                                                                 {rtl::rfReplaceAll}))));
        // 6
        LePisCofinsNFe(imposto->Get_COFINS(), CstCOFINS, AliquotaCOFINS, BaseCOFINS, ValorCOFINS);
        d.FieldByName("CofinsDe").SetAsString(SemMenosUm(CstCOFINS));
        // These three fields keep the COFINS figures for good; only the situation column is
        // written again by the PIS step.
        PoeSeHouver(d, "AliquotaCofins", AliquotaCOFINS);
        PoeSeHouver(d, "BaseCalculoCofins", BaseCOFINS);
        PoeSeHouver(d, "ValorCofins", ValorCOFINS);
        // 7: the column shows the PIS situation from here on.
        LePisCofinsNFe(imposto->Get_PIS(), CstPIS, AliquotaPIS, BasePIS, ValorPIS);
        // Replaces the COFINS situation written just above, even with an empty text when the item
        // has no PIS situation. With PIS "01" and COFINS "06", the row shows "01" while CofinsPara
        // is looked up for "06".
        d.FieldByName("CofinsDe").SetAsString(SemMenosUm(CstPIS));
        PoeSeHouver(d, "AliquotaPis", AliquotaPIS);
        PoeSeHouver(d, "BaseCalculoPIS", BasePIS);
        PoeSeHouver(d, "ValorPIS", ValorPIS);
        // 8: the mapping follows the COFINS situation.
        d.FieldByName("CofinsPara")
            .SetAsString(DePara("DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA",
                                CstCOFINS));
        // 9
        PoeImpostos();
        // 10
        PoeSeHouver(d, "ValorFrete", prod->Get_VFrete());
        // An amount the item does not state stays null here, whereas a CT-e row without parameters
        // gets 0 in the same fields.
        PoeSeHouver(d, "DescontoItem", prod->Get_VDesc());
        PoeSeHouver(d, "DespesasAcessorias", prod->Get_VOutro());
        // Repeated after the mapping steps, so the row ends with the invoice's own unit whatever
        // the material's assignment left there.
        d.FieldByName("UnidadeMedida").SetAsString(prod->Get_UCom());
        // Each row is settled before the next turn; the last item has no later Append that could
        // settle it. A row no longer being edited is left alone.
        if (Editando(d)) d.Post();
    }
}

// Appends one row per freight component, each with quantity 1 and the document's single CFOP and
// ICMS group. A component with import parameters takes its material, situations and rates from
// them; the others are filled from the XML and fixed values.
void TF_Nota_Entrada_DE_PARA_Produtos::MapeiaCTe() {
    db::TDataSet& d = *RxMemoryData;
    auto inf = DocXMLCTe->Get_CTe()->Get_InfCte();
    auto comps = inf->Get_VPrest()->Get_Comp();
    struct Componente {
        std::string Nome, Valor;
    };
    // The components are copied out of the XML first, so that the loop below also serves the
    // stand-alone "FRETE" row, which has no element of its own there.
    std::vector<Componente> componentes;
    for (int i = 0; i < comps->Count(); ++i)
        componentes.push_back({comps->Get_Item(i)->Get_XNome(), comps->Get_Item(i)->Get_VComp()});
    // Each component's place among them, for its share of the CT-e's ICMS;
    // the one row of a CT-e without components stands for the whole.
    std::vector<std::string> valores;
    for (const Componente& c : componentes) valores.push_back(c.Valor);
    // One part per component in the same order; the loop takes partes[i] for componentes[i], so
    // the two lists must keep the same length.
    std::vector<xmlimport_detail::ParteFrete> partes = xmlimport_detail::PartesFrete(valores);
    if (componentes.empty()) {
        // Both lists grow by one entry here to stay in step. The name "FRETE" is also the text
        // looked up in the import parameters, so a parameter of that name applies to this row.
        componentes.push_back({"FRETE", inf->Get_VPrest()->Get_VTPrest()});
        partes.emplace_back();
    }
    const std::string cfop = inf->Get_Ide()->Get_CFOP();
    for (size_t i = 0; i < componentes.size(); ++i) {
        const Componente& c = componentes[i];
        d.Append();
        d.FieldByName("ProdutoDe").SetAsString("");
        d.FieldByName("ProdutoDescricao").SetAsString(c.Nome);
        // With quantity 1 the unit price and the total are the same: a component of 150.00 gives 1
        // x 150.00.
        PoeNumero(d, "ProdutoUnitario", c.Valor);
        PoeNumero(d, "ProdutoValor", c.Valor);
        foundation_detail::Consulta p;
        // The component's name is compared without regard to case, so "Frete Peso" finds "FRETE
        // PESO". Only the first row fetched is used.
        p.Linha("SELECT CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI,")
            .Linha("       CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS, MATERIAL_DESCRICAO_DE")
            .Linha("  FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE")
            .Linha(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA")
            .Linha("   AND UPPER(MATERIAL_DESCRICAO_DE) = UPPER(:MATERIAL_DESCRICAO_DE)");
        p.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")
            .SetAsFloat(FSeqCategoriaEntrada.IsNullOrEmpty() ? 0.0 : FSeqCategoriaEntrada.AsFloat());
        p.ParamByName("MATERIAL_DESCRICAO_DE").SetAsString(c.Nome);
        p.Open();
        d.FieldByName("ProdutoQtde").SetAsFloat(1);
        if (!p.IsEmpty()) {
            // 1
            d.FieldByName("UnidadeMedida").SetAsString(p.FieldByName("UNIDADE_MEDIDA").AsString());
            d.FieldByName("ProdutoPara").SetAsString(p.FieldByName("CODIGO_MATERIAL").AsString());
            // As with an NF-e item, the row must be open for editing once the material is
            // assigned, because many fields follow.
            EmEdicao(d);
            // Comes after the material so that the parameter's description is the one that remains
            // in the row.
            d.FieldByName("DescricaoProdutoPara").SetAsString(p.FieldByName("MATERIAL_DESCRICAO_DE").AsString());
            // 2
            d.FieldByName("IcmsPara").SetAsString(p.FieldByName("CST_ICMS").AsString());
            // The parameter already holds the firm's own IPI and PIS/COFINS situations, so neither
            // goes through a DE-PARA table; CFOP and ICMS still do.
            d.FieldByName("IpiPara").SetAsString(p.FieldByName("CST_IPI").AsString());
            d.FieldByName("CofinsPara").SetAsString(p.FieldByName("CST_PIS_COFINS").AsString());
            // Copied as values and not as numbers, so a rate left null in the parameter stays null
            // in the row instead of becoming 0.
            for (auto [campo, coluna] : {std::pair{"AliquotaIPI", "ALIQUOTA_IPI"},
                                         {"AliquotaPis", "ALIQUOTA_PIS"},
                                         {"AliquotaCofins", "ALIQUOTA_COFINS"},
                                         {"AliquotaIcms", "ALIQUOTA_ICMS"}})
                d.FieldByName(campo).SetValue(p.FieldByName(coluna).Value());
            // 3
            d.FieldByName("CfopDe").SetAsString(cfop);
            d.FieldByName("CfopPara")
                .SetAsString(DePara("DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE",
                                    "CODIGO_NATUREZA_OPERACAO_PARA", cfop));
            // 4: the category's translation wins over the parameter's situation.
            LeIcmsCTe(inf->Get_Imp(), CstICMS, AliquotaICMS, AliquotaICMSST, BaseICMS, BaseICMSST, ValorICMS,
                      ValorICMSST);
            // Of this reading only the situation enters the row; the ICMS rate remains the one
            // from the parameter.
            d.FieldByName("IcmsDe").SetAsString(SemMenosUm(CstICMS));
            const std::string icms =
                DePara("DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", CstICMS);
            // Without a translation the parameter's situation stands: "090" from the parameter is
            // kept when the category maps nothing, and replaced when it maps the document's code
            // to another.
            if (!icms.empty()) d.FieldByName("IcmsPara").SetAsString(icms);
            // 5: posted at once, so that the titles and the posting read it.
            if (Editando(d)) d.Post();
            // Skips the part below, which would overwrite the parameter's situations and rates
            // with the defaults for an unknown component.
            continue;
        }
        // Without parameters: no own material; the XML's ICMS, IPI "053".
        d.FieldByName("CfopDe").SetAsString(cfop);
        d.FieldByName("CfopPara")
            .SetAsString(DePara("DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE",
                                "CODIGO_NATUREZA_OPERACAO_PARA", cfop));
        // The same ICMS group is read for each component. The members then hold the amounts of the
        // whole document, which PoeImpostos cuts to this component's part.
        LeIcmsCTe(inf->Get_Imp(), CstICMS, AliquotaICMS, AliquotaICMSST, BaseICMS, BaseICMSST, ValorICMS,
                  ValorICMSST);
        d.FieldByName("IcmsDe").SetAsString(SemMenosUm(CstICMS));
        d.FieldByName("IcmsPara")
            .SetAsString(DePara("DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", CstICMS));
        // Zero texts rather than empty ones, so that PoeImpostos writes 0 into the IPI fields; an
        // empty text would leave them null.
        AliquotaIPI = "0";
        BaseIPI = "0";
        ValorIPIItem = "0";
        CstIPI = "053";
        d.FieldByName("IpiDe").SetAsString("053");
        d.FieldByName("IpiPara")
            .SetAsString(DePara("DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA",
                                "053"));
        // No PIS or COFINS is read from the CT-e. The texts are emptied and the row's six figures
        // set to 0, so the row carries definite zeros.
        CstCOFINS.clear();
        CstPIS.clear();
        d.FieldByName("CofinsDe").SetAsString("");
        d.FieldByName("CofinsPara").SetAsString("");
        for (const char* campo : {"AliquotaCofins", "BaseCalculoCofins", "ValorCofins", "AliquotaPis",
                                  "BaseCalculoPIS", "ValorPIS"})
            d.FieldByName(campo).SetAsFloat(0);
        // The index is the component's place in the document, so its bases and amounts are this
        // component's and not the whole document's.
        PoeImpostos(partes[i]);
        for (const char* campo : {"ValorFrete", "DescontoItem", "DespesasAcessorias"}) d.FieldByName(campo).SetAsFloat(0);
        // The XML's component has only a name and a value, so there is no unit to offer.
        d.FieldByName("UnidadeMedida").SetAsString("");
        if (Editando(d)) d.Post();
    }
}

// ---- the four readers of one item's taxes ----------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::LeIcmsNFe(const std::shared_ptr<procNFe_v200::IXMLICMS>& ICMS,
                                                 std::string& CST, std::string& Aliquota, std::string& AliquotaST,
                                                 std::string& Base, std::string& BaseST, std::string& Valor,
                                                 std::string& ValorST) {
    // Asks the sub-groups in turn and fetches the next only when the one before had no situation.
    // The chain dereferences each group untested, so it relies on the getters giving an object
    // with empty texts for a group the item lacks. Results gather in r and reach the outputs
    // together at the end.
    LeituraIcms r;
    // The first sub-group with a situation gives the values; ICMSPart and
    // ICMSST are not read.
    auto cst = [&](const auto& g) {
        if (g->Get_CST().empty()) return false;
        // The origin digit goes before the CST: origin "0" and CST "10" give "010". This joined
        // code is the key of the DE-PARA table.
        r.CST = g->Get_Orig() + g->Get_CST();
        return true;
    };
    auto csosn = [&](const auto& g) {
        if (g->Get_CSOSN().empty()) return false;
        // A Simples Nacional code is already three digits, such as "102", and is taken without the
        // origin.
        r.CST = g->Get_CSOSN();
        return true;
    };
    // These helpers are generic because each sub-group is a type of its own. They can be used only
    // on groups that have all three getters, which is why some branches read single fields
    // instead.
    auto proprio = [&](const auto& g) {
        r.Aliquota = g->Get_PICMS();
        r.Base = g->Get_VBC();
        r.Valor = g->Get_VICMS();
    };
    auto st = [&](const auto& g) {
        r.AliquotaST = g->Get_PICMSST();
        r.BaseST = g->Get_VBCST();
        r.ValorST = g->Get_VICMSST();
    };
    if (auto g = ICMS->Get_ICMS00(); cst(g)) {
        proprio(g);
    } else if (auto g = ICMS->Get_ICMS10(); cst(g)) {
        proprio(g);
        st(g);
    } else if (auto g = ICMS->Get_ICMS20(); cst(g)) {
        proprio(g);
    } else if (auto g = ICMS->Get_ICMS30(); cst(g)) {
        // This group states only the substitution tax, so the item's own rate, base and amount go
        // out empty.
        st(g);
    } else if (auto g = ICMS->Get_ICMS40(); cst(g)) {
        // Only an amount is read here; rate and base stay empty and their fields in the row are
        // not written.
        r.Valor = g->Get_VICMS();
    } else if (auto g = ICMS->Get_ICMS51(); cst(g)) {
        proprio(g);
    } else if (auto g = ICMS->Get_ICMS60(); cst(g)) {
    } else if (auto g = ICMS->Get_ICMS70(); cst(g)) {
        proprio(g);
        st(g);
    } else if (auto g = ICMS->Get_ICMS90(); cst(g)) {
        proprio(g);
        st(g);
    } else if (auto g = ICMS->Get_ICMSSN101(); csosn(g)) {
        // The Simples Nacional credit takes the place of the ordinary rate and amount. No base is
        // read, so its field stays unwritten.
        r.Aliquota = g->Get_PCredSN();
        r.Valor = g->Get_VCredICMSSN();
    } else if (auto g = ICMS->Get_ICMSSN102(); csosn(g)) {
    } else if (auto g = ICMS->Get_ICMSSN201(); csosn(g)) {
        r.Aliquota = g->Get_PCredSN();
        r.Valor = g->Get_VCredICMSSN();
    } else if (auto g = ICMS->Get_ICMSSN202(); csosn(g)) {
    } else if (auto g = ICMS->Get_ICMSSN500(); csosn(g)) {
        r.Base = g->Get_VBCSTRet();
        r.BaseST = g->Get_VICMSSTRet();
    } else {
        // The last group is taken whatever its CSOSN.
        auto n = ICMS->Get_ICMSSN900();
        // An item with none of the groups above also ends here. If this group is absent too, all
        // seven texts come out empty, and the earlier item's values are still wiped.
        r.CST = n->Get_CSOSN();
        proprio(n);
        st(n);
    }
    r.Entrega(CST, Aliquota, AliquotaST, Base, BaseST, Valor, ValorST);
}

void TF_Nota_Entrada_DE_PARA_Produtos::LeIcmsCTe(const std::shared_ptr<procCTe_v104::IXMLImp>& Imp, std::string& CST,
                                                 std::string& Aliquota, std::string& AliquotaST, std::string& Base,
                                                 std::string& BaseST, std::string& Valor, std::string& ValorST) {
    // Reads the CT-e's group like its NF-e counterpart, but the CST comes without an origin digit:
    // "00" here against "000" there. Both are looked up in the same DE-PARA table, so that table
    // needs the codes in both forms. With no group stated, everything is delivered empty.
    LeituraIcms r;
    auto icms = Imp->Get_ICMS();
    if (auto g = icms->Get_ICMS00(); !g->Get_CST().empty()) {
        r.CST = g->Get_CST();
        r.Aliquota = g->Get_PICMS();
        r.Base = g->Get_VBC();
        r.Valor = g->Get_VICMS();
    } else if (auto g = icms->Get_ICMS20(); !g->Get_CST().empty()) {
        r.CST = g->Get_CST();
        r.Aliquota = g->Get_PICMS();
        r.Base = g->Get_VBC();
        r.Valor = g->Get_VICMS();
    } else if (auto g = icms->Get_ICMS45(); !g->Get_CST().empty()) {
        r.CST = g->Get_CST();
        // Explicit zeros make PoeImpostos write 0 into the row, unlike the next group, where the
        // situation alone is read and the fields stay untouched.
        r.Aliquota = "0";
        r.Base = "0";
        r.Valor = "0";
    } else if (auto g = icms->Get_ICMS60(); !g->Get_CST().empty()) {
        r.CST = g->Get_CST();
    } else if (auto g = icms->Get_ICMS90(); !g->Get_CST().empty()) {
        // As the layout's readers always took it: the reduction as ST rate,
        // the base twice and the credit as ST value.
        r.CST = g->Get_CST();
        r.Aliquota = g->Get_PICMS();
        r.AliquotaST = g->Get_PRedBC();
        r.Base = g->Get_VBC();
        r.BaseST = g->Get_VBC();
        r.Valor = g->Get_VICMS();
        r.ValorST = g->Get_VCred();
    }
    r.Entrega(CST, Aliquota, AliquotaST, Base, BaseST, Valor, ValorST);
}

void TF_Nota_Entrada_DE_PARA_Produtos::LeIpiNFe(const std::shared_ptr<procNFe_v200::IXMLIPI>& IPI, std::string& CST,
                                                std::string& Aliquota, std::string& Base, std::string& Valor) {
    // Emptied at the start because the function can leave at three places, and the members passed
    // in still hold the previous item's IPI.
    CST.clear();
    Aliquota.clear();
    Base.clear();
    Valor.clear();
    // The non-taxed group is asked first; when it has a situation it settles the matter, and rate,
    // base and amount stay empty.
    if (const std::string nt = IPI->Get_IPINT()->Get_CST(); !nt.empty()) {
        CST = nt;
        return;
    }
    auto trib = IPI->Get_IPITrib();
    // Without a situation the taxed group is ignored as a whole, even if it states a rate or an
    // amount.
    if (trib->Get_CST().empty()) return;
    CST = trib->Get_CST();
    Aliquota = trib->Get_PIPI();
    Base = trib->Get_VBC();
    Valor = trib->Get_VIPI();
}

namespace {

// PIS and COFINS have the same four situations under their own names, asked
// for in turn: Aliq, NT, Outr, Qtde. Each is fetched only when the ones before
// it had no CST (on a document that creates what a read asks for, fetching an
// absent one adds it); the first with a CST gives the values, and of the others
// only the CST is read. Aliq and Outr give rate, base and amount, NT the
// situation alone, Qtde the amount; taxa and valor read a situation's rate and
// amount under the contribution's own names.
template <class Aliq, class NT, class Outr, class Qtde, class Taxa, class ValorDe>
void LeContribuicao(Aliq aliq, NT nt, Outr outr, Qtde qtde, Taxa taxa, ValorDe valor, std::string& CST,
                    std::string& Aliquota, std::string& Base, std::string& Valor) {
    // Cleared before the first question, since each early return leaves the rest as it stands: an
    // NT situation must not keep the former item's rate.
    CST.clear();
    Aliquota.clear();
    Base.clear();
    Valor.clear();
    auto comTaxa = [&](const auto& g) {
        // Written straight into the output. An empty answer leaves the output empty, as it was,
        // and the next situation is asked.
        CST = g->Get_CST();
        if (CST.empty()) return false;
        Aliquota = taxa(g);
        Base = g->Get_VBC();
        Valor = valor(g);
        return true;
    };
    if (comTaxa(aliq())) return;
    if (CST = nt()->Get_CST(); !CST.empty()) return;
    if (comTaxa(outr())) return;
    // The assignment inside the condition stores the CST even when it is empty, so an item with no
    // situation ends with four empty texts. A tax charged by quantity has no percentage or base to
    // read, so only its amount follows.
    if (auto g = qtde(); !(CST = g->Get_CST()).empty()) Valor = valor(g);
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos::LePisCofinsNFe(const std::shared_ptr<procNFe_v200::IXMLPIS>& PIS,
                                                      std::string& CST, std::string& Aliquota, std::string& Base,
                                                      std::string& Valor) {
    // The getters are handed over uncalled, which is what lets a group be fetched only in its
    // turn. The rate reader is applied to Aliq and Outr, the amount reader to Qtde as well, so
    // both are generic over the group's type.
    LeContribuicao([&] { return PIS->Get_PISAliq(); }, [&] { return PIS->Get_PISNT(); },
                   [&] { return PIS->Get_PISOutr(); }, [&] { return PIS->Get_PISQtde(); },
                   [](const auto& g) { return g->Get_PPIS(); }, [](const auto& g) { return g->Get_VPIS(); }, CST,
                   Aliquota, Base, Valor);
}

void TF_Nota_Entrada_DE_PARA_Produtos::LePisCofinsNFe(const std::shared_ptr<procNFe_v200::IXMLCOFINS>& COFINS,
                                                      std::string& CST, std::string& Aliquota, std::string& Base,
                                                      std::string& Valor) {
    // The overload is chosen by the pointer's type alone. MapeiaNFe calls this one first and the
    // PIS one after it, and the order decides which situation its shared column ends up showing.
    LeContribuicao([&] { return COFINS->Get_COFINSAliq(); }, [&] { return COFINS->Get_COFINSNT(); },
                   [&] { return COFINS->Get_COFINSOutr(); }, [&] { return COFINS->Get_COFINSQtde(); },
                   [](const auto& g) { return g->Get_PCOFINS(); }, [](const auto& g) { return g->Get_VCOFINS(); },
                   CST, Aliquota, Base, Valor);
}
