// The mapping grid of the old import screen: the eight lookups, the
// material routine with its warehouse and conversion factor, and the
// checks of the "PARA" codes, which speak only once the load has ended.
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/import_old/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/xmlimport/Comum.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using xmlimport_detail::EmEdicao;
using xmlimport_detail::Editando;
using Valores = xmlimport_detail::ValoresPesquisa;

namespace {

// The values the statement names; the others stay out.
void Vincula(db::TQuery& q, const Valores& v) {
    for (const auto& [nome, valor] : v)
        if (db::TParam* p = q.Params().FindParam(nome)) p->SetValue(valor);
}

}  // namespace

std::string TF_Nota_Entrada_DE_PARA_Produtos::TipoNatureza() {
    foundation_detail::Consulta f;
    f.Linha("SELECT F.CODIGO_FORNECEDOR, F.UF FROM KORVA_MAT.FORNECEDOR F WHERE F.CGC = :CGC ORDER BY 1");
    f.ParamByName("CGC").SetAsString(CNPJEmitente);
    f.Open();
    foundation_detail::Consulta e;
    e.Linha("SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    e.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
    e.Open();
    const std::string ufFornecedor = f.IsEmpty() ? std::string() : rtl::Trim(f.FieldByName("UF").AsString());
    const std::string ufEmpresa = e.IsEmpty() ? std::string() : rtl::Trim(e.FieldByName("UF").AsString());
    // A supplier of no state is never of the company's.
    return !ufFornecedor.empty() && ufFornecedor == ufEmpresa ? "DE" : "FE";
}

std::string TF_Nota_Entrada_DE_PARA_Produtos::AbrePesquisaDePara(int Kind) {
    db::TDataSet& d = *RxMemoryData;
    const std::string produto = d.Active() ? rtl::Trim(d.FieldByName("ProdutoPara").AsString()) : std::string();
    std::string sql;
    Valores v;
    switch (Kind) {
    case 0: {
        const std::string ordens = xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, v);
        if (!ordens.empty())
            sql = "SELECT * FROM (SELECT M.CODIGO_MATERIAL \"Código\", SUBSTR(IC.ANO_ORDEM_COMPRA || '/' || "
                  "IC.NUMERO_ORDEM_COMPRA, 1, 15) \"Ordem Compra\", M.NOME \"Descrição\" FROM KORVA_MAT.ITEM_COMPRA "
                  "IC, KORVA_MAT.V_MATERIAL M WHERE M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL AND M.SITUACAO = 'D' AND "
                  "IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA IN (" +
                  ordens +
                  ") UNION ALL SELECT M.CODIGO_MATERIAL, NULL, M.NOME FROM KORVA_MAT.V_MATERIAL M WHERE "
                  "M.SITUACAO = 'D') ORDER BY 2, 1";
        else
            sql = "SELECT CODIGO_MATERIAL \"Código\", NOME \"Descrição\" FROM KORVA_MAT.V_MATERIAL WHERE "
                  "SITUACAO = 'D' ORDER BY CODIGO_MATERIAL";
        break;
    }
    case 1:
        sql = "SELECT CODIGO_NATUREZA_OPERACAO \"Código\", NOME \"Descrição\" FROM KORVA_MAT.NATUREZA_OPERACAO "
              "WHERE OPERACAO = 'E' AND TIPO_NATUREZA = :TIPO_NATUREZA ORDER BY CODIGO_NATUREZA_OPERACAO";
        v.emplace_back("TIPO_NATUREZA", rtl::Variant(TipoNatureza()));
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        sql = xmlimport_detail::pesquisa::DoTipo(Kind);
        v.emplace_back("CODIGO_EMPRESA", rtl::Variant(Empresa()));
        v.emplace_back("CODIGO_MATERIAL", rtl::Variant(produto));
        break;
    default: return {};
    }
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(sql, 2, 3, v);
    return escolha.IsNullOrEmpty() ? std::string() : escolha.AsString();
}

// ---- the grid's buttons ------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::PoeResultadoGrade(int Kind, const char* Campo, bool Grava) {
    const std::string resultado = AbrePesquisaDePara(Kind);
    if (resultado.empty()) return;
    db::TDataSet& d = *RxMemoryData;
    EmEdicao(d);
    d.FieldByName(Campo).SetAsString(resultado);
    if (Grava && Editando(d)) d.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos::cxGrid1DBBandedTableView1Column2PropertiesButtonClick(rtl::TObject* Sender,
                                                                                           int) {
    if (Sender) PoeResultadoGrade(0, "ProdutoPara", false);
}
void TF_Nota_Entrada_DE_PARA_Produtos::cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(
    rtl::TObject* Sender, int) {
    if (Sender) PoeResultadoGrade(7, "UnidadeMaterial", true);
}
void TF_Nota_Entrada_DE_PARA_Produtos::cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(
    rtl::TObject* Sender, int) {
    if (Sender) PoeResultadoGrade(5, "CodigoAlmoxarifado", false);
}
void TF_Nota_Entrada_DE_PARA_Produtos::cxGrid1DBBandedTableView1Column8PropertiesButtonClick(rtl::TObject* Sender,
                                                                                           int) {
    if (Sender) PoeResultadoGrade(1, "CfopPara", true);
}
void TF_Nota_Entrada_DE_PARA_Produtos::cxGrid1DBBandedTableView1Column10PropertiesButtonClick(rtl::TObject* Sender,
                                                                                            int) {
    if (Sender) PoeResultadoGrade(2, "IcmsPara", true);
}
void TF_Nota_Entrada_DE_PARA_Produtos::cxGrid1DBBandedTableView1Column12PropertiesButtonClick(rtl::TObject* Sender,
                                                                                            int) {
    if (Sender) PoeResultadoGrade(3, "IpiPara", true);
}
void TF_Nota_Entrada_DE_PARA_Produtos::cxGrid1DBBandedTableView1Column14PropertiesButtonClick(rtl::TObject* Sender,
                                                                                            int) {
    if (Sender) PoeResultadoGrade(4, "CofinsPara", true);
}

void TF_Nota_Entrada_DE_PARA_Produtos::cxGrid1DBBandedTableView1EditKeyDown(vcl::TcxCustomGridTableView* Sender,
                                                                           vcl::TcxGridColumn* AItem,
                                                                           vcl::TcxCustomEdit*, vcl::Word& Key,
                                                                           vcl::TShiftState) {
    // Only an NF-e's: a CT-e's F3 reaches the button as its click key alone.
    if (Key != vcl::VK_F3 || EhCTe() || !AItem) return;
    auto* botao = AItem->PropertiesAs<vcl::TcxButtonEditProperties>();
    if (botao && botao->OnButtonClick) botao->OnButtonClick(Sender, 0);
}

// ---- the material ---------------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::RxMemoryDataProdutoParaChange(db::TField&) { CarregaDadosMaterial(); }

void TF_Nota_Entrada_DE_PARA_Produtos::verificaOrdemCompraDireta() {
    Valores v;
    const std::string ordens = xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, v);
    ordemCompraDireta = false;
    if (ordens.empty()) return;
    foundation_detail::Consulta q;
    q.Linha("SELECT DIRETA FROM KORVA_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA IN (" +
            ordens + ") ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA");
    Vincula(q, v);
    q.Open();
    ordemCompraDireta = !q.IsEmpty() && q.FieldByName("DIRETA").AsInteger() == 1;
}

void TF_Nota_Entrada_DE_PARA_Produtos::CarregaDadosMaterial() {
    db::TDataSet& d = *RxMemoryData;
    const std::string produto = rtl::Trim(d.FieldByName("ProdutoPara").AsString());
    if (produto.empty()) return;
    // 1
    foundation_detail::Consulta m;
    m.Linha("SELECT NOME, CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.V_MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL "
            "AND SITUACAO = 'D'");
    m.ParamByName("CODIGO_MATERIAL").SetAsString(produto);
    m.Open();
    if (m.IsEmpty()) {
        vcl::Application->MessageBox("Material não existe ou está bloqueado!", "Material", vcl::MB_ICONINFORMATION);
        EmEdicao(d);
        d.FieldByName("ProdutoPara").SetAsString("");
        d.FieldByName("DescricaoProdutoPara").SetAsString("");
        if (Editando(d)) d.Post();
        return;
    }
    // 2
    EmEdicao(d);
    d.FieldByName("DescricaoProdutoPara").SetAsString(m.FieldByName("NOME").AsString());
    d.FieldByName("UnidadeMaterial").SetAsString(m.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString());
    // 3
    verificaOrdemCompraDireta();
    // 4: the memo's orders enter only as bound values.
    Valores v;
    const std::string ordens = xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, v);
    v.emplace_back("CODIGO_MATERIAL", rtl::Variant(produto));
    v.emplace_back("CODIGO_EMPRESA", rtl::Variant(Empresa()));
    foundation_detail::Consulta a;
    if (!ordens.empty() && ordemCompraDireta) {
        a.Linha("SELECT CASE IC.TIPO_APLICACAO WHEN 'A' THEN 1 WHEN 'E' THEN 0 ELSE M.APLICACAO_DIRETA END "
                "APLICACAO_DIRETA, M.CODIGO_ALMOXARIFADO")
            .Linha("  FROM KORVA_MAT.ITEM_COMPRA IC, KORVA_MAT.MATERIAL M, KORVA_MAT.V_ALMOXARIFADO A")
            .Linha(" WHERE M.CODIGO_MATERIAL(+) = IC.CODIGO_MATERIAL")
            .Linha("   AND A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA")
            .Linha("   AND IC.CODIGO_MATERIAL = :CODIGO_MATERIAL")
            .Linha("   AND IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA IN (" + ordens + ")");
    } else if (!ordens.empty()) {
        a.Linha("SELECT NVL(CASE WHEN S.ID_SOLICITACAO_COMPRA IS NULL THEN NULL WHEN S.TIPO = 2 THEN 1 ELSE 0 END, "
                "M.APLICACAO_DIRETA) APLICACAO_DIRETA,")
            .Linha("       NVL(S.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO")
            .Linha("  FROM KORVA_MAT.ITEM_COMPRA IC, KORVA_MAT.SOLICITACAO_COMPRA S, KORVA_MAT.MATERIAL M")
            .Linha(" WHERE S.ID_ITEM_COMPRA(+) = IC.ID_ITEM_COMPRA")
            .Linha("   AND M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL")
            .Linha("   AND IC.CODIGO_MATERIAL = :CODIGO_MATERIAL")
            .Linha("   AND IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA IN (" + ordens + ")");
    } else {
        a.Linha("SELECT M.APLICACAO_DIRETA, M.CODIGO_ALMOXARIFADO")
            .Linha("  FROM KORVA_MAT.MATERIAL M, KORVA_MAT.V_ALMOXARIFADO A")
            .Linha(" WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL")
            .Linha("   AND A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    }
    Vincula(a, v);
    a.Open();
    if (ordens.empty() && a.IsEmpty()) {
        // The lowest stock warehouse of the company (one without company
        // counts as the company's), else the material's own.
        a.Close();
        a.SQL().Clear();
        a.Linha("SELECT M.APLICACAO_DIRETA,")
            .Linha("       NVL((SELECT MIN(E.CODIGO_ALMOXARIFADO) FROM KORVA_MAT.ESTOQUE E, KORVA_MAT.V_ALMOXARIFADO A")
            .Linha("             WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL")
            .Linha("               AND A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO")
            .Linha("               AND NVL(A.CODIGO_EMPRESA, :CODIGO_EMPRESA) = :CODIGO_EMPRESA),")
            .Linha("           M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO")
            .Linha("  FROM KORVA_MAT.MATERIAL M")
            .Linha(" WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL");
        Vincula(a, v);
        a.Open();
    }
    EmEdicao(d);
    if (a.IsEmpty()) {
        d.FieldByName("CodigoAlmoxarifado").SetAsFloat(0);
        d.FieldByName("AplicacaoDireta").SetAsInteger(0);
    } else {
        d.FieldByName("CodigoAlmoxarifado").SetAsFloat(a.FieldByName("CODIGO_ALMOXARIFADO").AsFloat());
        d.FieldByName("AplicacaoDireta").SetAsInteger(a.FieldByName("APLICACAO_DIRETA").AsInteger());
    }
    // 5
    if (Editando(d)) d.Post();
    AtualizaFatorConversao(produto, d.FieldByName("UnidadeMedida").AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos::AtualizaFatorConversao(const std::string& CodigoMaterial,
                                                              const std::string& UnidadeDANFE) {
    const auto fator = xmlimport_detail::FatorConversaoUnidade(CodigoMaterial, UnidadeDANFE);
    if (!fator) return;  // the factor stays as it was
    db::TDataSet& d = *RxMemoryData;
    EmEdicao(d);
    d.FieldByName("FatorConversao").SetValue(*fator);
    if (Editando(d)) d.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos::RxMemoryDataFatorConversaoChange(db::TField& Sender) {
    if (Sender.IsNull()) return;
    db::TDataSet& d = *RxMemoryData;
    EmEdicao(d);
    const oraemu::Decimal qtde = xmlimport_detail::NumeroCampo(d, "ProdutoQtde");
    d.FieldByName("QuantidadeConvertida")
        .SetAsFloat((qtde * oraemu::Decimal::Of(Sender.AsFloat())).RoundHalfEven(3).ToDouble());
    if (Editando(d)) d.Post();
}

// ---- the checks of the "PARA" codes --------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::ConfereCodigo(const db::TField& Campo, const char* SQL, const char* Mensagem,
                                                     const char* Titulo) {
    if (!Confere) return;
    const std::string codigo = rtl::Trim(Campo.AsString());
    if (codigo.empty()) return;
    foundation_detail::Consulta q;
    q.Linha(SQL);
    q.ParamByName("CODIGO").SetAsString(codigo);
    q.Open();
    if (!q.IsEmpty()) return;
    vcl::Application->MessageBox(Mensagem, Titulo, vcl::MB_ICONINFORMATION);
    rtl::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos::RxMemoryDataCfopParaValidate(db::TField& Sender) {
    if (!Confere) return;
    const std::string cfop = rtl::Trim(Sender.AsString());
    foundation_detail::Consulta q;
    q.Linha("SELECT CST_PADRAO_IPI FROM KORVA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'E' AND TIPO_NATUREZA = "
            ":TIPO_NATUREZA AND CODIGO_NATUREZA_OPERACAO = :CODIGO");
    q.ParamByName("TIPO_NATUREZA").SetAsString(TipoNatureza());
    q.ParamByName("CODIGO").SetAsString(cfop);
    q.Open();
    if (q.IsEmpty()) {
        if (cfop.empty()) return;
        vcl::Application->MessageBox("CFOP inválido.", "CFOP", vcl::MB_ICONINFORMATION);
        rtl::Abort();
    }
    if (q.FieldByName("CST_PADRAO_IPI").IsNull()) return;
    // The nature's default IPI situation overwrites the row's.
    RxMemoryData->FieldByName("IpiPara").SetAsString(q.FieldByName("CST_PADRAO_IPI").AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos::RxMemoryDataIcmsParaValidate(db::TField& Sender) {
    ConfereCodigo(Sender,
                  "SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO",
                  "ICMS inválido.", "ICMS");
}

// Checked before the value is taken and again after it.
void TF_Nota_Entrada_DE_PARA_Produtos::RxMemoryDataIpiParaValidate(db::TField& Sender) {
    ConfereCodigo(Sender,
                  "SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' AND "
                  "CODIGO_SITUACAO_IPI = :CODIGO",
                  "IPI inválido.", "IPI");
}
void TF_Nota_Entrada_DE_PARA_Produtos::RxMemoryDataIpiParaChange(db::TField& Sender) {
    RxMemoryDataIpiParaValidate(Sender);
}

void TF_Nota_Entrada_DE_PARA_Produtos::RxMemoryDataCofinsParaValidate(db::TField& Sender) {
    ConfereCodigo(Sender,
                  "SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' AND "
                  "CODIGO_SITUACAO_PIS_COFINS = :CODIGO",
                  "PIS/Cofins inválido.", "PIS/Cofins");
}
