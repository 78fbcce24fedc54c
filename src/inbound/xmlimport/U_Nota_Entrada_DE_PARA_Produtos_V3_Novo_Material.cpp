// The own material of an item: what its code brings to the row (name,
// units, conversion factor, warehouse and direct application), the unit the
// user may choose, the checks of a typed code or unit, and the refresh of
// every mapped item after the products, the category or the purchase orders
// changed.
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

using xmlimport_detail::EmEdicao;
using xmlimport_detail::Editando;

// The statement's IN list of the purchase orders of the memo, one bound
// value per listed order ("year/number").
std::string ListaOrdens(foundation_detail::Consulta& q, const rtl::TStringList& ordens) {
    std::string lista;
    for (int i = 0; i < ordens.Count(); ++i) lista += (i ? ", :ORDEM" : ":ORDEM") + std::to_string(i);
    return lista;
}
void BindOrdens(foundation_detail::Consulta& q, const rtl::TStringList& ordens) {
    for (int i = 0; i < ordens.Count(); ++i) q.ParamByName("ORDEM" + std::to_string(i)).SetAsString(ordens[i]);
}

// A material code read as the number it is (the conversion error for a
// text that is none).
int64_t CodigoNumerico(const std::string& codigo) { return rtl::StrToInt64(rtl::Trim(codigo)); }

}  // namespace

// ---- reading a material -------------------------------------------------------------------

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeMaterial(db::TQuery& q, const std::string& Produto,
                                                         const std::string& UnidadeXML, double Boletim) {
    // Only released materials; the third column is the document's unit when
    // the material converts to it, else the material's own.
    q.SQL().Add(" SELECT NOME, UNIDADE_MEDIDA_PRINCIPAL, NVL(UNIDADE_MEDIDA_CONVERSAO,UNIDADE_MEDIDA_PRINCIPAL) "
              "CODIGO_UNIDADE_MEDIDA FROM( SELECT NOME, CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRINCIPAL, (SELECT "
              "UNIDADE_MEDIDA.CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.UNIDADE_MEDIDA, KORVA_MAT.CONVERSAO_UNIDADE WHERE "
              "(CONVERSAO_UNIDADE.UNIDADE_MEDIDA_CONVERSAO = UNIDADE_MEDIDA.CODIGO_UNIDADE_MEDIDA) AND "
              "(CONVERSAO_UNIDADE.CODIGO_MATERIAL = :CODIGO_MATERIAL) AND UNIDADE_MEDIDA.CODIGO_UNIDADE_MEDIDA = "
              ":UNIDADE_MEDIDA_XML) UNIDADE_MEDIDA_CONVERSAO FROM KORVA_MAT.V_MATERIAL WHERE CODIGO_MATERIAL = "
              ":CODIGO_MATERIAL AND SITUACAO = 'D' ");
    // On a return, the material must be one of the current bulletin's products.
    if (Boletim > 0)
        q.SQL().Add(" AND CODIGO_MATERIAL IN (SELECT P.CODIGO_MATERIAL FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, "
                  "KORVA_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO AND "
                  "BI.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV) ");
    q.SQL().Add(" ) ");
    q.ParamByName("CODIGO_MATERIAL").SetAsString(Produto);
    q.ParamByName("UNIDADE_MEDIDA_XML").SetAsString(UnidadeConsultada(UnidadeXML));
    if (Boletim > 0) q.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").SetAsFloat(Boletim);
    q.Open();
    return !q.IsEmpty();
}

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AlmoxarifadoItem
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeAlmoxarifado(const std::string& Produto, bool SoDaEmpresa,
                                                         bool DoMaterial, bool PelaTabela) {
    const rtl::TStringList& ordens = Memo_OrdemCompra->Lines;
    const bool comOrdens = !rtl::Trim(Memo_OrdemCompra->Lines.Text()).empty();
    auto abre = [&](foundation_detail::Consulta& q) {
        q.ParamByName("CODIGO_MATERIAL").SetAsInteger(CodigoNumerico(Produto));
        if (q.Params().FindParam("CODIGO_EMPRESA")) q.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
        if (comOrdens) BindOrdens(q, ordens);
        q.Open();
        AlmoxarifadoItem r;
        if (q.IsEmpty()) return r;
        r.Achou = true;
        r.AplicacaoDireta = int(q.FieldByName("APLICACAO_DIRETA").AsInteger());
        r.CodigoAlmoxarifado = q.FieldByName("CODIGO_ALMOXARIFADO").AsFloat();
        r.CodigoEmpresa = q.FieldByName("CODIGO_EMPRESA").Value();
        return r;
    };
    if (comOrdens && ordemCompraDireta == 1) {
        // The direct orders' items of the material, whose material's
        // warehouse belongs to the company.
        foundation_detail::Consulta q;
        q.Linha("SELECT CASE WHEN IC.TIPO_APLICACAO = 'A' THEN 1 WHEN IC.TIPO_APLICACAO = 'E' THEN 0 "
                "ELSE M.APLICACAO_DIRETA END APLICACAO_DIRETA,")
            .Linha(DoMaterial ? "       M.CODIGO_ALMOXARIFADO, A.CODIGO_EMPRESA"
                              : "       NVL(IC.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO, "
                                "A.CODIGO_EMPRESA")
            .Linha(std::string("  FROM KORVA_MAT.ITEM_COMPRA IC, KORVA_MAT.MATERIAL M, ") +
                   (PelaTabela ? "KORVA_MAT.ALMOXARIFADO A" : "KORVA_MAT.V_ALMOXARIFADO A"))
            .Linha(" WHERE M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL")
            .Linha("   AND A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO")
            .Linha("   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL")
            .Linha("   AND IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA IN (" + ListaOrdens(q, ordens) + ")");
        if (SoDaEmpresa) q.Linha("   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        return abre(q);
    }
    if (comOrdens) {
        // Through the purchase requests behind the orders' items; the
        // material's own values when none of the orders has it.
        foundation_detail::Consulta q;
        q.Linha("SELECT NVL(X.APLICACAO_DIRETA, M.APLICACAO_DIRETA) APLICACAO_DIRETA,")
            .Linha("       NVL(X.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO, X.CODIGO_EMPRESA")
            .Linha("  FROM KORVA_MAT.MATERIAL M")
            .Linha("  LEFT JOIN (SELECT IC.CODIGO_MATERIAL, CASE WHEN SC.TIPO = 2 THEN 1 ELSE 0 END APLICACAO_DIRETA,")
            .Linha("                    SC.CODIGO_ALMOXARIFADO, OC.CODIGO_EMPRESA")
            .Linha("               FROM KORVA_MAT.ITEM_COMPRA IC")
            .Linha("               JOIN KORVA_MAT.ORDEM_COMPRA OC ON OC.ANO_ORDEM_COMPRA = IC.ANO_ORDEM_COMPRA")
            .Linha("                                            AND OC.NUMERO_ORDEM_COMPRA = IC.NUMERO_ORDEM_COMPRA")
            .Linha("               LEFT JOIN KORVA_MAT.SOLICITACAO_COMPRA SC ON SC.ID_ITEM_COMPRA = IC.ID_ITEM_COMPRA")
            .Linha("              WHERE IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA IN (" +
                   ListaOrdens(q, ordens) + ")) X")
            .Linha("    ON X.CODIGO_MATERIAL = M.CODIGO_MATERIAL")
            .Linha(" WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL");
        return abre(q);
    }
    {
        // The material's own warehouse when it belongs to the company.
        foundation_detail::Consulta q;
        q.Linha(std::string(" SELECT M.aplicacao_direta, nvl(M.CODIGO_ALMOXARIFADO,-1)CODIGO_ALMOXARIFADO, "
                            "A.CODIGO_EMPRESA FROM korva_mat.material M, ") +
                (PelaTabela ? "korva_mat.almoxarifado A" : "korva_mat.v_almoxarifado A") +
                " WHERE M.Codigo_Almoxarifado = A.Codigo_Almoxarifado AND A.Codigo_Empresa = :Codigo_Empresa AND "
                "M.codigo_material = :codigo_material ");
        AlmoxarifadoItem r = abre(q);
        if (r.Achou) return r;
    }
    // Else the lowest warehouse of the company (or of no company) that holds
    // stock of it, else its own, each with its own company: a refresh takes
    // only one of the screen's company, so none (no warehouse, or one of no
    // company) leaves the item's warehouse as it was.
    foundation_detail::Consulta q;
    q.Linha("SELECT X.APLICACAO_DIRETA, X.CODIGO_ALMOXARIFADO, VA.CODIGO_EMPRESA")
        .Linha("  FROM ( SELECT m.aplicacao_direta, nvl((SELECT min(e.codigo_almoxarifado) FROM korva_mat.estoque e, "
               "korva_mat.v_almoxarifado a WHERE e.codigo_almoxarifado = a.codigo_almoxarifado AND e.Codigo_Material = "
               "m.Codigo_Material AND nvl(a.codigo_empresa,:codigo_empresa) = :codigo_empresa),m.Codigo_Almoxarifado ) "
               "codigo_almoxarifado FROM KORVA_MAT.Material m WHERE codigo_material = :codigo_material ) X")
        .Linha("  LEFT JOIN KORVA_MAT.V_ALMOXARIFADO VA ON VA.CODIGO_ALMOXARIFADO = X.CODIGO_ALMOXARIFADO");
    return abre(q);
}

// ---- the own material of the current row ----------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataProdutoParaChange(db::TField&) { rxmDataProdutoChange(); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rxmDataProdutoChange() {
    db::TDataSet& d = *RxMemoryData;
    auto F = [&d](const char* c) -> db::TField& { return d.FieldByName(c); };
    const std::string produto = rtl::Trim(F("ProdutoPara").AsString());
    if (produto.empty()) return;
    foundation_detail::Consulta q;
    if (!LeMaterial(q, F("ProdutoPara").AsString(), F("UnidadeMedida").AsString(), 0)) {
        // An unknown or blocked code is dropped without a word.
        F("ProdutoPara").SetAsString("");
        DescartaMaterial();
        return;
    }
    AplicaMaterial(q, false);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DescartaMaterial() {
    db::TDataSet& d = *RxMemoryData;
    EmEdicao(d);
    d.FieldByName("ProdutoPara").Clear();
    d.FieldByName("DescricaoProdutoPara").Clear();
    if (Editando(d)) d.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AplicaMaterial(db::TQuery& q, bool DoRefresh) {
    db::TDataSet& d = *RxMemoryData;
    auto F = [&d](const char* c) -> db::TField& { return d.FieldByName(c); };
    const std::string produto = F("ProdutoPara").AsString();
    EmEdicao(d);
    F("DescricaoProdutoPara").SetAsString(q.FieldByName("NOME").AsString());
    F("UnidadeEstoque").SetAsString(q.FieldByName("UNIDADE_MEDIDA_PRINCIPAL").AsString());
    F("UnidadeMaterial").SetAsString(q.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString());
    if (!produto.empty() && !F("UnidadeMaterial").AsString().empty())
        AtualizaFatorConversao(produto, F("UnidadeMaterial").AsString());
    verificaOrdemCompraDireta();
    // The first reading keeps a direct order's item only for the company's
    // warehouse; the refresh compares the row's company instead.
    const AlmoxarifadoItem a = AlmoxarifadoDoMaterial(produto, DoRefresh);
    EmEdicao(d);
    if (!DoRefresh || !RefreshConfereEmpresa())
        F("CodigoAlmoxarifado").SetAsFloat(a.Achou ? a.CodigoAlmoxarifado : 0);
    else if (a.Achou && !a.CodigoEmpresa.IsNullOrEmpty() && a.CodigoEmpresa.AsFloat() == CodigoEmpresa)
        F("CodigoAlmoxarifado").SetAsFloat(a.CodigoAlmoxarifado);
    F("AplicacaoDireta").SetAsInteger(a.Achou ? a.AplicacaoDireta : 0);
    if (EdicaoPelaAplicacaoDireta())
        cxGrid1DBBandedTableView1AplicacaoDireta->Options.Editing = F("AplicacaoDireta").AsInteger() == 0;
    d.Post();
    // The document's own unit, when the material converts to it, sets the factor last.
    AtualizaFatorConversao(produto, F("UnidadeMedida").AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(
    rtl::TObject* Sender, int) {
    if (!Sender) return;
    std::string unidade;
    PesquisaGrade(7, unidade);
    if (unidade.empty()) return;
    db::TDataSet& d = *RxMemoryData;
    EmEdicao(d);
    d.FieldByName("UnidadeMaterial").SetAsString(unidade);
    const std::string produto = d.FieldByName("ProdutoPara").AsString();
    if (!produto.empty() && !d.FieldByName("UnidadeMaterial").AsString().empty())
        AtualizaFatorConversao(produto, d.FieldByName("UnidadeMaterial").AsString());
    if (Editando(d)) d.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaUnidadeMedida(const std::string& unidade_medida) {
    foundation_detail::Consulta q;
    q.Linha("SELECT 1 FROM korva_mat.unidade_medida WHERE codigo_unidade_medida = :codigo_unidade_medida");
    q.ParamByName("codigo_unidade_medida").SetAsString(UnidadeConsultada(unidade_medida));
    q.Open();
    if (q.IsEmpty()) RecusaCampo("Unidade de Medida informada não existe! Por Favor verifique!", "Nota Entrada");
}

// ---- the conversion factor ---------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaFatorConversao(const std::string& CodigoMaterial,
                                                                     const std::string& UnidadeDANFE) {
    const auto fator = xmlimport_detail::FatorConversaoUnidade(CodigoMaterial, UnidadeConsultada(UnidadeDANFE));
    if (!fator) return;
    db::TDataSet& d = *RxMemoryData;
    EmEdicao(d);
    d.FieldByName("FatorConversao").SetValue(*fator);
    if (Editando(d)) d.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataFatorConversaoChange(db::TField& Sender) {
    if (Sender.IsNull()) return;
    db::TDataSet& d = *RxMemoryData;
    EmEdicao(d);
    const oraemu::Decimal qtde = oraemu::Decimal::Of(d.FieldByName("ProdutoQtde").AsFloat());
    d.FieldByName("QuantidadeCompra").SetAsFloat(qtde.ToDouble());
    d.FieldByName("QuantidadeConvertida")
        .SetAsFloat((qtde * oraemu::Decimal::Of(Sender.AsFloat())).RoundHalfEven(3).ToDouble());
    if (Editando(d)) d.Post();
}

// ---- checks of a typed code or unit -------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataProdutoParaValidate(db::TField& Sender) {
    // Blanks are no code: the material rule ignores them too.
    const std::string produto = rtl::Trim(Sender.AsString());
    if (produto.empty()) return;
    db::TDataSet& d = *RxMemoryData;
    EmEdicao(d);
    foundation_detail::Consulta q;
    q.Linha("select aplicacao_direta from korva_mat.material where codigo_material = :codigo_material");
    q.ParamByName("codigo_material").SetAsInteger(CodigoNumerico(produto));
    q.Open();
    d.FieldByName("AplicacaoDireta").SetAsInteger(q.IsEmpty() ? 0 : q.FieldByName("aplicacao_direta").AsInteger());
    // A direct-application item shows its own distribution lines.
    const int direta = d.FieldByName("AplicacaoDireta").AsInteger();
    MostraDistribuicao(produto, direta == 1);
    cxGrid1DBBandedTableView1AplicacaoDireta->Options.Editing = direta == 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataUnidadeMaterialValidate(db::TField& Sender) {
    foundation_detail::Consulta q;
    q.Linha("SELECT 1 FROM KORVA_MAT.Conversao_Unidade WHERE Codigo_Material = :CODIGO_MATERIAL "
            "AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE_MEDIDA");
    q.ParamByName("CODIGO_MATERIAL").SetAsString(RxMemoryData->FieldByName("ProdutoPara").AsString());
    q.ParamByName("UNIDADE_MEDIDA").SetAsString(Sender.AsString());
    q.Open();
    if (!q.IsEmpty()) return;
    vcl::Application->MessageBox("Unidade de Medida não cadastrada para este material!", "Atenção",
                                 vcl::MB_ICONINFORMATION);
    rtl::Abort();
}

// ---- refreshing every mapped item -----------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaItensMapeados() {
    db::TDataSet& d = *RxMemoryData;
    auto F = [&d](const char* c) -> db::TField& { return d.FieldByName(c); };
    const bool soMapeados = RefreshSoMapeados();
    if (soMapeados && F("ProdutoPara").AsString().empty()) return;
    const db::TBookmark atual = d.GetBookmark();
    // The items by their place, taken before the walk: the list is sorted
    // by the own code, which the walk may clear.
    std::vector<db::TBookmark> itens;
    for (d.First(); !d.Eof(); d.Next())
        if (!soMapeados || !F("ProdutoPara").AsString().empty()) itens.push_back(d.GetBookmark());
    const double boletim = solicita_boletim_ocorrencia == 1 && RxMemoryBO->Active() && !RxMemoryBO->IsEmpty()
                               ? RxMemoryBO->FieldByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat()
                               : 0;
    for (const db::TBookmark& item : itens) {
        d.GotoBookmark(item);
        const std::string produto = F("ProdutoPara").AsString();
        foundation_detail::Consulta q;
        if (!LeMaterial(q, produto, F("UnidadeMedida").AsString(), boletim)) {
            const std::string msg = PrefixoMensagem() + "Material não existe ou está bloqueado!";
            // Nobody reads a box during an automatic import: its log does.
            if (RecusaLevantaSemUsuario()) throw rtl::Exception(msg);
            vcl::Application->MessageBox(msg, "Material", vcl::MB_ICONINFORMATION);
            DescartaMaterial();
            continue;
        }
        AplicaMaterial(q, true);
        // A direct-application item takes its distribution from the orders.
        d.GotoBookmark(item);
        if (F("AplicacaoDireta").AsInteger() == 1 && RateioNoRefresh())
            GeraRateioOrdemCompra(produto);
    }
    d.GotoBookmark(atual);
}
