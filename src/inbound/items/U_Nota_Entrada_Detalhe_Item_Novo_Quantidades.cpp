// The item's purchase unit and quantities: the stock quantity derived from
// the purchase quantity through the unit's conversion factor, the values
// and taxes recomputed after it (the automatic amounts released again when
// the quantity changed), the box count, the supplier's own material code and
// the fleet-fuel test.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/detail/Consulta.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "foundation/U_KORVA.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/detail/Item.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using foundation_detail::Consulta;

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Enter(rtl::TObject*) {
    verificaBoletimNotaEntrada();
    LembraValor("QUANTIDADE_CONVERSAO", quantidade_Old);
    qtd_compra_old = quantidade_Old;
    LembraValor("QUANTIDADE_UND", qtd_estoque_old);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit(rtl::TObject*) {
    if (Travado(DBEdit13)) return;
    db::TDataSet& i = *MainTable;
    // 1: the product is kept as it comes, unrounded; a unit without a
    // conversion (no factor) gives a stock quantity of 0, left to the item's
    // checks, never the quantity an earlier unit gave
    if (vCalculaQtdeEstoque) {
        Consulta c;
        c.Linha("SELECT /*PRG #1757*/ korva_mat.f_fator_conversao_compra(:cod_material,:unidade) FATOR_CONVERSAO "
                "FROM Dual");
        c.ParamByName("cod_material").SetAsInteger(int64_t(Numero(i, "CODIGO_MATERIAL")));
        c.ParamByName("unidade").SetValue(i.FieldByName("CODIGO_UNIDADE_MEDIDA").Value());
        c.Open();
        const oraemu::Decimal produto =
            U_Geral::Exato(Numero(c, "FATOR_CONVERSAO")) * U_Geral::Exato(Numero(i, "QUANTIDADE_CONVERSAO"));
        Qtde_Conv = produto.ToDouble();
        i.FieldByName("QUANTIDADE_UND").SetAsFloat(Qtde_Conv);
    }
    // 2
    Valor_Total_Item();
    Valor_Unitario();
    Valor_Total();
    // 3
    qtd_estoque_new = ValorOuZero(i, "QUANTIDADE_UND");
    qtd_compra_new = ValorOuZero(i, "QUANTIDADE_CONVERSAO");
    quantidade_new = qtd_compra_new;
    // 4, 5: the six releases back when the quantity changed, then the re-check
    AplicaAlteracao(quantidade_Old, quantidade_new,
                    {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS,
                     chkLiberadoISS});
    // 6
    const bool agregado = Q_Categoria->Active() && !Q_Categoria->IsEmpty() &&
                          Texto(*Q_Categoria, "OPERACAO_CONTROLE_PATRIMONIAL") == "A";
    tsAgregado->SetTabVisible(agregado && Numero(i, "QUANTIDADE_CONVERSAO") == 1);
    // 7: leaving again without a change releases nothing
    quantidade_Old = quantidade_new;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit19Enter(rtl::TObject*) {
    LembraValor("QUANTIDADE_CAIXA", qtde_caixas_Old);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit19Exit(rtl::TObject*) {
    if (Travado(DBEdit19)) return;
    LembraValor("QUANTIDADE_CAIXA", qtde_caixas_New);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit(rtl::TObject*) {
    const std::string codigo = Edit1->Text();
    if (codigo.empty()) return;
    db::TQuery& i = *MainTable;
    if (i.State() == db::dsBrowse) i.Edit();
    // 1
    {
        Consulta c;
        c.Linha("SELECT /*PRG #1757*/ M.NOME, M.CODIGO_MATERIAL")
            .Linha("  FROM KORVA_MAT.MATERIAL M, KORVA_MAT.MATERIAL_FORNECEDOR MF")
            .Linha(" WHERE MF.CODIGO_MATERIAL = TO_NUMBER(M.CODIGO_MATERIAL)")
            .Linha("   AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")
            .Linha("   AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR");
        c.ParamByName("CODIGO_FORNECEDOR").SetValue(Nota().FieldByName("CODIGO_FORNECEDOR").Value());
        c.ParamByName("CODIGO_MATERIAL_FORNECEDOR").SetAsString(codigo);
        c.Open();
        if (!c.IsEmpty()) {
            if (!i.FieldByName("CODIGO_MATERIAL").ReadOnly) {
                i.FieldByName("NOME_MATERIAL").SetValue(c.FieldByName("NOME").Value());
                i.FieldByName("CODIGO_MATERIAL").SetValue(c.FieldByName("CODIGO_MATERIAL").Value());
            }
            i.FieldByName("CODIGO_MATERIAL_FORNECEDOR").SetAsString(codigo);
            Foca(DBEdit19->Visible() ? static_cast<vcl::TWinControl*>(DBEdit19) : DBEdit13);
        } else {
            vcl::MessageDlg("Código Material Fornecedor não Cadastrado !", vcl::mtError, {vcl::mbOK});
            Foca(DBEdit1);
        }
    }
    const rtl::Variant material = i.FieldByName("CODIGO_MATERIAL").Value();
    // 2: the units are a proposal; a failure leaves them as they were
    try {
        UnidadeEntrada(U_KORVA::RetornaCampo("KORVA_MAT.Material", "Codigo_Unidade_Medida", "Codigo_Material", "", material));
        i.FieldByName("CODIGO_MATERIAL_FORNECEDOR").SetAsString(codigo);
    } catch (const rtl::Exception&) {
    }
    // 3, 4
    UnidadeCompra(material);
    // 5: the material's own warehouse, without the warehouse field's checks
    if (i.State() == db::dsInsert && Numero(material) != 0) {
        const rtl::Variant almoxarifado =
            U_KORVA::RetornaCampo("KORVA_MAT.Material", "Codigo_Almoxarifado", "Codigo_Material", "", material);
        if (almoxarifado.IsNullOrEmpty()) {
            vcl::MessageDlg("Este material não possui almoxarifado !", vcl::mtError, {vcl::mbOK});
            rtl::Abort();
        }
        i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(almoxarifado);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::UnidadeEntrada(const rtl::Variant& unidade) {
    db::TQuery& i = *MainTable;
    i.FieldByName("UNIDADE_ENTRADA").SetValue(unidade);
    i.FieldByName("DESC_UNIDADE_ENTRADA")
        .SetValue(U_KORVA::RetornaCampo("KORVA_MAT.UNIDADE_MEDIDA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "", unidade));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::UnidadeCompra(const rtl::Variant& material) {
    db::TQuery& i = *MainTable;
    // the unit is a proposal: a failure leaves it as it was
    try {
        Consulta u;
        u.Linha("SELECT /*PRG #1757*/ KORVA_MAT.F_UNIDADE_COMPRA(:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL) RESULT")
            .Linha("  FROM DUAL");
        u.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Numero(Nota(), "SEQUENCIAL_NOTA_ENTRADA"));
        u.ParamByName("CODIGO_MATERIAL").SetAsFloat(Numero(material));
        u.Open();
        if (i.FieldByName("CODIGO_UNIDADE_MEDIDA").IsNull())
            i.FieldByName("CODIGO_UNIDADE_MEDIDA").SetValue(u.FieldByName("RESULT").Value());
    } catch (const rtl::Exception&) {
    }
    inbound_detalhe::Reabre(Q_Unidade, {{"material", material}});
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::MaterialFamiliaCombustivel() {
    Consulta c;
    c.Linha("SELECT /*PRG #1757 */ 1 FROM KORVA_MAT.MATERIAL M, KORVA_FRO.PARAMETRO_EMPRESA P")
        .Linha(" WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL")
        .Linha("   AND M.CODIGO_GRUPO = P.CODIGO_GRUPO_COMBUSTIVEL")
        .Linha("   AND M.CODIGO_FAMILIA = P.CODIGO_FAMILIA_COMBUSTIVEL")
        .Linha("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    c.ParamByName("CODIGO_MATERIAL").SetValue(MainTable->FieldByName("CODIGO_MATERIAL").Value());
    c.ParamByName("CODIGO_EMPRESA").SetValue(Nota().FieldByName("CODIGO_EMPRESA").Value());
    c.Open();
    return !c.IsEmpty();
}
