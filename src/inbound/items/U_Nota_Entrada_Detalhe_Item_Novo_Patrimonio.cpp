// The fixed assets an inbound item brings ("Patrimônio"): the asset code
// (a new one for a purchase or transfer, an existing one for a return from
// repair), category, brand and model with their lookups, the depreciation,
// where the asset stands, the aggregate asset, the serial and plate of each
// unit and the location history; the register rows the detail's post
// creates (insert) or writes back (edit).
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using namespace inbound_item;
using foundation_detail::Consulta;

namespace {

// The asset columns the register and the item share, register column first.
struct Copia {
    const char* bem;
    const char* item;
};
constexpr Copia kBemParaItem[] = {
    {"DESCRICAO", "DESCRICAO_BEM"},
    {"ID_BEM", "ID_BEM"},
    {"COMPLEMENTO", "COMPLEMENTO_BEM"},
    {"ID_CATEGORIA", "ID_CATEGORIA_BEM"},
    {"ID_MARCA_BEM", "ID_MARCA_BEM"},
    {"ID_MODELO_BEM", "ID_MODELO_BEM"},
    {"NUMERO_SERIE", "NUMERO_SERIE_BEM"},
    {"VALOR_BASE_DEPRECIACAO", "VALOR_BASE_DEPRECIACAO_BEM"},
    {"VIDA_UTIL", "VIDA_UTIL_BEM"},
    {"TAXA_DEPRECIACAO", "TAXA_DEPRECIACAO_BEM"},
    {"VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA"},
    {"CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_BEM"},
    {"ID_LOCAL", "ID_LOCAL_BEM"},
    {"RESPONSAVEL", "RESPONSAVEL_BEM"},
    {"DESC_CATEGORIA", "DESC_CATEGORIA"},
    {"CODIGO_MARCA_BEM", "CODIGO_MARCA_BEM"},
    {"DESC_MARCA_BEM", "DESC_MARCA_BEM"},
    {"CODIGO_MODELO_BEM", "CODIGO_MODELO_BEM"},
    {"DESC_MODELO_BEM", "DESC_MODELO_BEM"},
    {"DESC_OBJETO_CUSTO", "DESC_OBJETO_CUSTO"},
    {"DESC_LOCAL", "DESC_LOCAL"},
};

// The register's columns written back from the edited item.
constexpr Copia kItemParaBem[] = {
    {"descricao", "DESCRICAO_BEM"},
    {"complemento", "COMPLEMENTO_BEM"},
    {"id_categoria", "ID_CATEGORIA_BEM"},
    {"id_marca_bem", "ID_MARCA_BEM"},
    {"id_modelo_bem", "ID_MODELO_BEM"},
    {"valor_aquisicao", "VALOR_UNITARIO_ITEM"},
    {"valor_base_depreciacao", "VALOR_BASE_DEPRECIACAO_BEM"},
    {"valor_depreciacao_acumulada", "VALOR_DEPRECIACAO_ACUMULADA"},
    {"vida_util", "VIDA_UTIL_BEM"},
    {"taxa_depreciacao", "TAXA_DEPRECIACAO_BEM"},
    {"codigo_objeto_custo", "CODIGO_OBJETO_CUSTO_BEM"},
    {"id_local", "ID_LOCAL_BEM"},
    {"responsavel", "RESPONSAVEL_BEM"},
    {"observacao_local", "OBSERVACAO_LOCAL_BEM"},
    {"valor_base_ciap", "VALOR_BASE_CIAP_BEM"},
    {"credita_pis", "CREDITA_PIS"},
    {"aliquota_pis", "ALIQUOTA_PIS"},
    {"credita_cofins", "CREDITA_COFINS"},
    {"aliquota_cofins", "ALIQUOTA_COFINS"},
    {"numero_parcela_ciap", "NUMERO_PARCELA_CIAP_BEM"},
    {"valor_original_ciap", "VALOR_ORIGINAL_CIAP_BEM"},
};

// The arguments of INCLUIR_BEM in its order: the item column, or a
// placeholder the caller fills ("#"); `texto` passes the value as text.
struct Argumento {
    const char* nome;
    const char* coluna;
    bool texto;
};
constexpr Argumento kIncluirBem[] = {
    {"SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", false},
    {"QUANTIDADE", "QUANTIDADE_UND", false},
    {"SEQUENCIAL_ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA", false},
    {"DESCRICAO_BEM", "DESCRICAO_BEM", true},
    {"COMPLEMENTO_BEM", "COMPLEMENTO_BEM", true},
    {"ID_CATEGORIA_BEM", "ID_CATEGORIA_BEM", false},
    {"ID_MARCA_BEM", "ID_MARCA_BEM", false},
    {"ID_MODELO_BEM", "ID_MODELO_BEM", false},
    {"VALOR_TOTAL", "VALOR_UNITARIO_ITEM", false},
    {"VALOR_BASE_DEPRECIACAO_BEM", "VALOR_BASE_DEPRECIACAO_BEM", false},
    {"VIDA_UTIL_BEM", "VIDA_UTIL_BEM", false},
    {"TAXA_DEPRECIACAO_BEM", "TAXA_DEPRECIACAO_BEM", false},
    {"VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA", false},
    {"CODIGO_OBJETO_CUSTO_BEM", "CODIGO_OBJETO_CUSTO_BEM", true},
    {"ID_LOCAL_BEM", "ID_LOCAL_BEM", true},
    {"RESPONSAVEL_BEM", "RESPONSAVEL_BEM", true},
    {"ID_BEM", "ID_BEM", false},
    {"OBSERVACAO_LOCAL_BEM", "OBSERVACAO_LOCAL_BEM", true},
    {"CODIGO_BEM_INICIAL", "#", true},
    {"VALOR_BASE_CIAP", "VALOR_BASE_CIAP_BEM", false},
    {"CREDITA_PIS", "CREDITA_PIS", false},
    {"ALIQUOTA_PIS", "ALIQUOTA_PIS", false},
    {"CREDITA_COFINS", "CREDITA_COFINS", false},
    {"ALIQUOTA_COFINS", "ALIQUOTA_COFINS", false},
    {"ID_AGREGADO", "ID_AGREGADO", true},
    {"NUMERO_PARCELA_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM", false},
    {"VALOR_ORIGINAL_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", false},
};

// One stored procedure of the item package on the item, in its block.
void ExecutaPacote(const std::string& chamada, const std::initializer_list<std::pair<const char*, rtl::Variant>>& p) {
    Consulta c;
    c.Linha("BEGIN /*PRG #1757*/").Linha("  KORVA_MAT.PKG_ITEM_ENTRADA." + chamada + ";").Linha("END;");
    for (const auto& [nome, valor] : p) c.ParamByName(nome).SetValue(valor);
    c.ExecSQL();
}

// The lookup statements of the asset tab (the program tag after SELECT).
const char* const kSqlBens =
    "SELECT /*PRG# 1757*/ DESCRICAO \"Descrição\", CODIGO_BEM \"Código\" FROM KORVA_FIS.BEM WHERE DATA_BAIXA IS NULL";

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraPatrimonio() {
    using Self = TF_Nota_Entrada_Detalhe_Item_Novo;
    Q_Bem->SQL().SetText(
        "SELECT /*PRG #1757*/ B.ID_BEM, B.DESCRICAO, B.COMPLEMENTO, B.ID_CATEGORIA, B.ID_MARCA_BEM, B.ID_MODELO_BEM,"
        " B.NUMERO_SERIE, B.VALOR_BASE_DEPRECIACAO, B.VIDA_UTIL, B.TAXA_DEPRECIACAO, B.VALOR_DEPRECIACAO_ACUMULADA,"
        " B.CODIGO_OBJETO_CUSTO, B.ID_LOCAL, B.RESPONSAVEL, C.DESCRICAO DESC_CATEGORIA, MA.CODIGO_MARCA_BEM,"
        " MA.DESCRICAO DESC_MARCA_BEM, MO.CODIGO_MODELO_BEM, MO.DESCRICAO DESC_MODELO_BEM,"
        " O.DESCRICAO DESC_OBJETO_CUSTO, L.DESCRICAO DESC_LOCAL"
        "  FROM KORVA_FIS.BEM B, KORVA_FIS.CATEGORIA C, KORVA_FIS.MARCA_BEM MA, KORVA_FIS.MODELO_BEM MO,"
        "       KORVA_GER.OBJETO_CUSTO O, KORVA_FIS.LOCAL L"
        " WHERE B.CODIGO_BEM = :CODIGO_BEM"
        "   AND C.ID_CATEGORIA(+) = B.ID_CATEGORIA"
        "   AND MA.ID_MARCA_BEM(+) = B.ID_MARCA_BEM"
        "   AND MO.ID_MODELO_BEM(+) = B.ID_MODELO_BEM"
        "   AND O.CODIGO_OBJETO_CUSTO(+) = B.CODIGO_OBJETO_CUSTO"
        "   AND L.ID_LOCAL(+) = B.ID_LOCAL");
    Q_SeriePlaca->SQL().SetText(
        "SELECT /*PRG #1757*/ ROWNUM SEQ, X.* FROM ("
        "SELECT IB.ID_ITEM_ENTRADA_BEM, B.CODIGO_BEM, IB.SEQUENCIAL_ITEM_ENTRADA, IB.ID_BEM, IB.NUMERO_SERIE,"
        " IB.NUMERO_PLACA_REGISTRO FROM KORVA_MAT.ITEM_ENTRADA_BEM IB, KORVA_FIS.BEM B"
        " WHERE IB.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada AND B.ID_BEM(+) = IB.ID_BEM"
        " ORDER BY IB.ID_ITEM_ENTRADA_BEM) X");
    Upd_SeriePlaca = vcl::Make<db::TUpdateSQL>(this, "Upd_SeriePlaca");
    Upd_SeriePlaca->ModifySQL().SetText(
        "UPDATE /*PRG #1757*/ KORVA_MAT.ITEM_ENTRADA_BEM SET NUMERO_SERIE = :NUMERO_SERIE,"
        " NUMERO_PLACA_REGISTRO = :NUMERO_PLACA_REGISTRO WHERE ID_ITEM_ENTRADA_BEM = :OLD_ID_ITEM_ENTRADA_BEM");
    Q_SeriePlaca->SetCachedUpdates(true);
    Q_SeriePlaca->SetUpdateObject(Upd_SeriePlaca);
    // Units are made by the database from the item's quantity.
    Q_SeriePlaca->BeforeInsert = [](db::TDataSet&) { rtl::Abort(); };
    Q_SeriePlaca->BeforeDelete = [](db::TDataSet&) { rtl::Abort(); };
    Q_SeriePlaca->BeforePost = [this](db::TDataSet& d) {
        d.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value());
    };
    auto aplica = [](db::TDataSet& d) {
        auto& q = static_cast<db::TQuery&>(d);
        q.ApplyUpdates();
        q.CommitUpdates();
    };
    Q_SeriePlaca->AfterPost = aplica;
    Upd_Localizacao_Bem = vcl::Make<db::TUpdateSQL>(this, "Upd_Localizacao_Bem");
    Upd_Localizacao_Bem->InsertSQL().SetText(
        "INSERT /*PRG #1757*/ INTO KORVA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA,"
        " CODIGO_OBJETO_CUSTO, QUANTIDADE) VALUES (:ID_LOCALIZACAO_BEM, :SEQUENCIAL_ITEM_ENTRADA,"
        " :CODIGO_OBJETO_CUSTO, :QUANTIDADE)");
    Upd_Localizacao_Bem->ModifySQL().SetText(
        "UPDATE /*PRG #1757*/ KORVA_FIS.LOCALIZACAO_BEM SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,"
        " QUANTIDADE = :QUANTIDADE WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM");
    Upd_Localizacao_Bem->DeleteSQL().SetText(
        "DELETE /*PRG #1757*/ FROM KORVA_FIS.LOCALIZACAO_BEM WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM");
    Q_Localizacao_Bem->SetCachedUpdates(true);
    Q_Localizacao_Bem->SetUpdateObject(Upd_Localizacao_Bem);
    Q_Localizacao_Bem->OnNewRecord = [this](db::TDataSet& d) {
        d.FieldByName("ID_LOCALIZACAO_BEM").SetValue(U_KORVA::RetornaSequencia("korva_fis.sq_localizacao_bem"));
        d.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value());
    };
    Q_Localizacao_Bem->AfterPost = aplica;
    Q_Localizacao_Bem->AfterDelete = aplica;

    // events
    tsPatrimonio->OnEnter = rtl::Bind(this, &Self::TabSheet1Enter);
    pcPatrimonio->OnChange = rtl::Bind(this, &Self::pcPatrimonioChange);
    DBEdit34->OnEnter = rtl::Bind(this, &Self::DBEdit34Enter);
    DBEdit34->OnExit = rtl::Bind(this, &Self::DBEdit34Exit);
    DBEdit31->OnExit = rtl::Bind(this, &Self::DBEdit31Exit);
    struct Pesquisa {
        vcl::TDBEdit* edit;
        vcl::TSpeedButton* botao;
        void (Self::*clique)(rtl::TObject*);
        void (Self::*saida)(rtl::TObject*);
    };
    for (const Pesquisa& p : {Pesquisa{DBEdit29, SpeedButton8, &Self::SpeedButton8Click, &Self::DBEdit29Exit},
                              Pesquisa{DBEdit35, SpeedButton9, &Self::SpeedButton9Click, &Self::DBEdit35Exit},
                              Pesquisa{DBEdit22, SpeedButton3, &Self::SpeedButton3Click, &Self::DBEdit22Exit},
                              Pesquisa{DBEdit25, B_Marca, &Self::B_MarcaClick, &Self::DBEdit25Exit},
                              Pesquisa{DBEdit24, SpeedButton4, &Self::SpeedButton4Click, &Self::DBEdit24Exit},
                              Pesquisa{DBEdit23, SpeedButton7, &Self::SpeedButton7Click, &Self::DBEdit23Exit},
                              Pesquisa{DBEdit28, SpeedButton5, &Self::SpeedButton5Click, &Self::DBEdit28Exit},
                              Pesquisa{DBEdit33, SpeedButton6, &Self::SpeedButton6Click, nullptr}}) {
        p.botao->OnClick = rtl::Bind(this, p.clique);
        if (p.saida) p.edit->OnExit = rtl::Bind(this, p.saida);
        LigaF3(p.edit, p.botao);
    }
    for (int k = 0; k < cxGrid1DBTableView1->ColumnCount(); ++k)
        if (auto* col = cxGrid1DBTableView1->Columns(k); col->BoundFieldName() == "CODIGO_OBJETO_CUSTO") {
            auto& botao = col->SetPropertiesClass<vcl::TcxButtonEditProperties>();
            botao.OnButtonClick = [this](rtl::TObject* s, int b) {
                cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesButtonClick(s, b);
            };
            botao.OnValidate = [this](rtl::TObject* s, rtl::Variant& v, std::string& t, bool& e) {
                cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(s, v, t, e);
            };
        }
    b_AdicionaHistorico->OnClick = rtl::Bind(this, &Self::b_AdicionaHistoricoClick);
    b_ExcluiHistorico->OnClick = rtl::Bind(this, &Self::b_ExcluiHistoricoClick);
    AdicionaHistorico1->OnClick = [this](rtl::TObject*) {
        if (b_AdicionaHistorico->Enabled()) b_AdicionaHistoricoClick(b_AdicionaHistorico);
    };
    ExcluiHistorico1->OnClick = [this](rtl::TObject*) {
        if (b_ExcluiHistorico->Enabled()) b_ExcluiHistoricoClick(b_ExcluiHistorico);
    };
}

// ---- entering the tab, the codes --------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::TabSheet1Enter(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    if (i.State() != db::dsInsert) return;
    for (const char* c : {"CODIGO_BEM_INICIAL", "DESCRICAO_BEM", "ID_CATEGORIA_BEM", "CODIGO_MARCA_BEM",
                          "CODIGO_MODELO_BEM"})
        if (!Vazio(i, c)) return;
    // The item row must exist before its units, locations or instalments.
    Grava();
    if (i.State() == db::dsBrowse) i.Edit();
}

std::string TF_Nota_Entrada_Detalhe_Item_Novo::ProximoCodigoBem() {
    Consulta c;
    c.Linha("SELECT /*PRG #1757*/ DECODE(COUNT(CODIGO_BEM),0,1,MAX(CODIGO_BEM)+1) PROXIMO FROM KORVA_FIS.BEM");
    c.Open();
    return rtl::FloatToStr(Numero(c.Fields(0).Value()));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit34Enter(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    if (Vazio(i, "CODIGO_BEM_INICIAL")) {
        const std::string proximo = ProximoCodigoBem();
        if (MainEditando()) i.FieldByName("CODIGO_BEM_INICIAL").SetValue(rtl::StrToFloat(proximo));
    }
    codBemNew = Texto(i, "CODIGO_BEM_INICIAL");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit34Exit(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    codBemNew = Texto(i, "CODIGO_BEM_INICIAL");
    Consulta c;
    c.Linha("SELECT /*PRG #1757*/ COUNT(1) QUANTIDADE FROM KORVA_FIS.BEM")
        .Linha(" WHERE CODIGO_BEM = :CODIGO_BEM")
        .Linha("   AND NVL(SEQUENCIAL_ITEM_ENTRADA, -1) <> :SEQUENCIAL_ITEM_ENTRADA")
        .Linha("   AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
    c.ParamByName("CODIGO_BEM").SetValue(i.FieldByName("CODIGO_BEM_INICIAL").Value());
    c.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value());
    c.ParamByName("CODIGO_EMPRESA").SetValue(i.FieldByName("CODIGO_EMPRESA").Value());
    c.Open();
    if (Numero(c.Fields(0).Value()) > 0) {
        vcl::MessageDlg("O Código do Bem informado já existe! Por favor verifique", vcl::mtInformation, {vcl::mbOK});
        Foca(DBEdit34);
        rtl::Abort();
    }
    if (!Iguais(codBemOld, codBemNew) && i.State() == db::dsEdit) {
        gravaItemSemEventos();
        inbound_detalhe::Reabre(Q_SeriePlaca, {{"sequencial_item_entrada", i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value()}});
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit29Exit(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    if (Vazio(i, "CODIGO_BEM")) return;
    inbound_detalhe::Reabre(Q_Bem, {{"CODIGO_BEM", rtl::Variant(Numero(i, "CODIGO_BEM"))}});
    if (Q_Bem->IsEmpty() || !MainEditando()) return;
    for (const Copia& c : kBemParaItem) i.FieldByName(c.item).SetValue(Q_Bem->FieldByName(c.bem).Value());
}

double TF_Nota_Entrada_Detalhe_Item_Novo::retornaIdBem(double CodigoBem, double CodigoEmpresa) {
    Consulta c;
    c.Linha("SELECT /*PRG #1757*/ ID_BEM FROM KORVA_FIS.BEM")
        .Linha(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND CODIGO_BEM = :CODIGO_BEM");
    c.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    c.ParamByName("CODIGO_BEM").SetAsFloat(CodigoBem);
    c.Open();
    return c.IsEmpty() ? 0 : Numero(c.Fields(0).Value());
}

// ---- category, depreciation, brand, model, place, aggregate ---------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit22Exit(rtl::TObject*) {
    if (!MainEditando()) return;
    db::TQuery& i = *MainTable;
    Consulta c;
    c.Linha("select /*PRG #1757*/ calcular_depreciacao, taxa_depreciacao, vida_util, descricao from korva_fis.categoria ")
        .Linha(" where id_categoria = :id_categoria ");
    c.ParamByName("id_categoria").SetValue(i.FieldByName("ID_CATEGORIA_BEM").Value());
    c.Open();
    i.FieldByName("DESC_CATEGORIA").SetValue(c.IsEmpty() ? rtl::Variant() : c.FieldByName("descricao").Value());
    i.FieldByName("CALCULAR_DEPRECIACAO")
        .SetValue(c.IsEmpty() ? rtl::Variant() : c.FieldByName("calcular_depreciacao").Value());
    if (Numero(i, "CALCULAR_DEPRECIACAO") != 1) {
        tsDepreciacao->SetTabVisible(false);
        return;
    }
    tsDepreciacao->SetTabVisible(true);
    pnlDepreciacao->SetVisible(true);
    const double taxa = Numero(c.FieldByName("taxa_depreciacao").Value());
    if (taxa != 0) {
        i.FieldByName("TAXA_DEPRECIACAO_BEM").SetValue(c.FieldByName("taxa_depreciacao").Value());
        i.FieldByName("VIDA_UTIL_BEM").SetAsFloat(100 / taxa);
    }
    Habilita(DBEdit27, taxa == 0);
    Habilita(DBEdit31, taxa == 0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit31Exit(rtl::TObject*) {
    if (!MainEditando()) return;
    db::TQuery& i = *MainTable;
    const double taxa = Numero(i, "TAXA_DEPRECIACAO_BEM");
    i.FieldByName("VIDA_UTIL_BEM").SetAsFloat(taxa != 0 ? 100 / taxa : 0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Base_Depreciacao_Bem() {
    if (controle_patrimonial != 1 || !MainEditando()) return;
    db::TQuery& i = *MainTable;
    if (Numero(i, "VALOR_BASE_DEPRECIACAO_BEM") != 0 && Iguais(valor_unitario_Old, valor_unitario_new) &&
        Iguais(quantidade_Old, quantidade_new) && Iguais(valorBaseCiapOld, valorBaseCiapNew) &&
        Iguais(Custo_medio_unit_old, Custo_medio_unit_new))
        return;
    const oraemu::Decimal base = Valor(i, "VALOR_UNITARIO") - Valor(i, "VALOR_BASE_CIAP_BEM");
    i.FieldByName("VALOR_BASE_DEPRECIACAO_BEM").SetAsFloat(base.ToDouble());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit25Exit(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    if (Vazio(i, "CODIGO_MARCA_BEM") || !MainEditando()) return;
    const rtl::Variant codigo = i.FieldByName("CODIGO_MARCA_BEM").Value();
    i.FieldByName("ID_MARCA_BEM")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.MARCA_BEM /*PRG #1757*/", "ID_MARCA_BEM", "CODIGO_MARCA_BEM", "", codigo));
    i.FieldByName("DESC_MARCA_BEM")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.MARCA_BEM /*PRG #1757*/", "DESCRICAO", "CODIGO_MARCA_BEM", "", codigo));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit24Exit(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    if (Vazio(i, "CODIGO_MODELO_BEM") || Vazio(i, "ID_MARCA_BEM") || !MainEditando()) return;
    const rtl::Variant codigo = i.FieldByName("CODIGO_MODELO_BEM").Value();
    // The brand key goes in as the number it holds.
    const std::string marca = "ID_MARCA_BEM = " + CodigoNumerico(i, "ID_MARCA_BEM");
    i.FieldByName("ID_MODELO_BEM")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.MODELO_BEM /*PRG #1757*/", "ID_MODELO_BEM", "CODIGO_MODELO_BEM", marca,
                                        codigo));
    i.FieldByName("DESC_MODELO_BEM")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.MODELO_BEM /*PRG #1757*/", "DESCRICAO", "CODIGO_MODELO_BEM", marca,
                                        codigo));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit23Exit(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    if (Vazio(i, "CODIGO_OBJETO_CUSTO_BEM") || !MainEditando()) return;
    i.FieldByName("DESC_OBJETO_CUSTO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_GER.OBJETO_CUSTO /*PRG #1757*/", "DESCRICAO", "CODIGO_OBJETO_CUSTO",
                                        "ATIVO = 1", i.FieldByName("CODIGO_OBJETO_CUSTO_BEM").Value()));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit28Exit(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    if (Vazio(i, "ID_LOCAL_BEM") || !MainEditando()) return;
    i.FieldByName("DESC_LOCAL")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.LOCAL /*PRG #1757*/", "DESCRICAO", "ID_LOCAL", "",
                                        i.FieldByName("ID_LOCAL_BEM").Value()));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ResolveAgregado() {
    db::TQuery& i = *MainTable;
    if (Vazio(i, "CODIGO_AGREGADO")) {
        if (MainEditando()) {
            i.FieldByName("DESC_AGREGADO").SetValue(std::string());
            i.FieldByName("ID_AGREGADO").Clear();
        }
        return;
    }
    inbound_detalhe::Reabre(Q_Bem, {{"CODIGO_BEM", rtl::Variant(Numero(i, "CODIGO_AGREGADO"))}});
    if (Q_Bem->IsEmpty() || !MainEditando()) return;
    i.FieldByName("DESC_AGREGADO").SetValue(Q_Bem->FieldByName("DESCRICAO").Value());
    i.FieldByName("ID_AGREGADO").SetValue(Q_Bem->FieldByName("ID_BEM").Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit35Exit(rtl::TObject*) { ResolveAgregado(); }

// ---- the lookups ---------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton8Click(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, DBEdit29, "CODIGO_BEM", kSqlBens, 2, 1)) DBEdit29Exit(SpeedButton8);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton9Click(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, DBEdit35, "CODIGO_AGREGADO", kSqlBens, 2, 1)) DBEdit35Exit(SpeedButton9);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton3Click(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, DBEdit22, "ID_CATEGORIA_BEM",
                       "SELECT /*PRG# 1757*/ ID_CATEGORIA \"Categoria\", DESCRICAO \"Descrição\" FROM KORVA_FIS.CATEGORIA",
                       1, 2))
        DBEdit22Exit(SpeedButton3);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_MarcaClick(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, DBEdit25, "CODIGO_MARCA_BEM",
                       "SELECT /*PRG# 1757*/ CODIGO_MARCA_BEM \"Código\", DESCRICAO \"Marca\" FROM KORVA_FIS.MARCA_BEM", 1,
                       2))
        DBEdit25Exit(B_Marca);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton4Click(rtl::TObject*) {
    // The brand key goes in as the number it holds.
    const std::string sql =
        "SELECT /*PRG# 1757*/ Codigo_Modelo_Bem \"Código\", DESCRICAO \"Modelo\" FROM KORVA_FIS.MODELO_BEM"
        " WHERE Id_Marca_Bem = " +
        CodigoNumerico(*MainTable, "ID_MARCA_BEM");
    if (PesquisaCodigo(*MainTable, DBEdit24, "CODIGO_MODELO_BEM", sql, 1, 2)) DBEdit24Exit(SpeedButton4);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton7Click(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, DBEdit23, "CODIGO_OBJETO_CUSTO_BEM",
                       "SELECT /*PRG# 1757*/ DESCRICAO \"Objeto Custo\", CODIGO_OBJETO_CUSTO \"Código\""
                       " FROM KORVA_GER.OBJETO_CUSTO WHERE ATIVO = 1",
                       2, 1))
        DBEdit23Exit(SpeedButton7);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton5Click(rtl::TObject*) {
    // The places of the asset's cost object, or of its location history;
    // the keys go in as the numbers they hold.
    std::string sql = "SELECT /*PRG# 1757*/ L.DESCRICAO \"Local\", L.ID_LOCAL \"Código\" FROM KORVA_FIS.LOCAL L";
    if (DBEdit23->Enabled())
        sql += " WHERE ((L.CODIGO_OBJETO_CUSTO = " + CodigoNumerico(*MainTable, "CODIGO_OBJETO_CUSTO_BEM") +
               ") OR (L.CODIGO_OBJETO_CUSTO IS NULL)) ";
    else
        sql += " WHERE (exists (select 1 from korva_fis.localizacao_bem lb where lb.sequencial_item_entrada = " +
               CodigoNumerico(*MainTable, "SEQUENCIAL_ITEM_ENTRADA") +
               " and lb.codigo_objeto_custo = l.codigo_objeto_custo) OR (L.CODIGO_OBJETO_CUSTO IS NULL)) ";
    if (PesquisaCodigo(*MainTable, DBEdit28, "ID_LOCAL_BEM", sql, 2, 1)) DBEdit28Exit(SpeedButton5);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton6Click(rtl::TObject*) {
    PesquisaCodigo(*MainTable, DBEdit33, "RESPONSAVEL_BEM",
                   "SELECT /*PRG# 1757*/ CODIGO_FUNCIONARIO \"Código\", NOME \"Nome\" FROM KORVA_RH.FUNCIONARIO", 2, 2);
}

// ---- the register ---------------------------------------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Item_Novo::GerarBem() {
    db::TQuery& i = *MainTable;
    // 1
    if (controle_patrimonial != 1 || (vOperacaoControlePatrimonial != "A" && vOperacaoControlePatrimonial != "T"))
        return true;
    if (Vazio(i, "DESCRICAO_BEM") && Vazio(i, "ID_CATEGORIA_BEM") && Vazio(i, "CODIGO_MARCA_BEM") &&
        Vazio(i, "CODIGO_MODELO_BEM") && Numero(i, "GERAR_CIAP_BEM") != 1)
        return true;
    const rtl::Variant item = i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
    // 2, 3
    ExecutaPacote("GERA_ITEM_ENTRADA_BEM(:SEQUENCIAL_ITEM_ENTRADA, :QUANTIDADE_NEW)",
                  {{"SEQUENCIAL_ITEM_ENTRADA", item}, {"QUANTIDADE_NEW", i.FieldByName("QUANTIDADE_UND").Value()}});
    ExecutaPacote("EXCLUIR_BEM(:SEQUENCIAL_ITEM_ENTRADA)", {{"SEQUENCIAL_ITEM_ENTRADA", item}});
    // 4: is the code typed held by another item's asset (any company)? The
    // remembered code is this screen's item's only while it is shown.
    std::string codigo = Visible() ? rtl::VarToStr(codBemNew) : std::string();
    if (codigo.empty()) codigo = Texto(i, "CODIGO_BEM_INICIAL");
    Consulta c;
    c.Linha("SELECT /*PRG #1757*/ 1 FROM KORVA_FIS.BEM WHERE CODIGO_BEM = :CODIGO_BEM")
        .Linha("   AND NVL(SEQUENCIAL_ITEM_ENTRADA, -1) <> :SEQUENCIAL_ITEM_ENTRADA");
    // no code matches no asset
    if (codigo.empty())
        c.ParamByName("CODIGO_BEM").Clear();
    else
        c.ParamByName("CODIGO_BEM").SetAsFloat(Numero(rtl::Variant(codigo)));
    c.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(item);
    c.Open();
    // 5: a taken code is renewed and the assets are made on it here; a free
    // one is left to the database, which makes them as the item is stored
    if (!c.IsEmpty()) {
        codigo = ProximoCodigoBem();
        codBemNew = codigo;
        Consulta b;
        std::string lista;
        for (const Argumento& a : kIncluirBem) lista += std::string(lista.empty() ? "" : ", ") + ":" + a.nome;
        b.Linha("BEGIN /*PRG #1757*/").Linha("  KORVA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(" + lista + ");").Linha("END;");
        for (const Argumento& a : kIncluirBem) {
            const rtl::Variant v =
                std::string(a.coluna) == "#" ? rtl::Variant(codigo) : i.FieldByName(a.coluna).Value();
            db::TParam& p = b.ParamByName(a.nome);
            if (a.texto)
                p.SetAsString(rtl::VarToStr(v));
            else
                p.SetValue(v);
        }
        b.ExecSQL();
        if (MainEditando()) i.FieldByName("CODIGO_BEM_INICIAL").SetAsFloat(rtl::StrToFloat(codigo));
    }
    // 6
    Q_SeriePlaca->Close();
    inbound_detalhe::Reabre(Q_SeriePlaca, {{"sequencial_item_entrada", item}});
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaDadosBemPatrimonio() {
    db::TQuery& i = *MainTable;
    std::string sets;
    for (const Copia& c : kItemParaBem) sets += std::string(sets.empty() ? "" : ", ") + c.bem + " = :" + c.bem;
    Consulta u;
    u.Linha("UPDATE /*PRG #1757*/ KORVA_FIS.BEM SET " + sets).Linha(" WHERE id_bem = :id_bem");
    for (const Copia& c : kItemParaBem) u.ParamByName(c.bem).SetValue(i.FieldByName(c.item).Value());
    u.ParamByName("id_bem").SetAsFloat(retornaIdBem(Numero(i, "CODIGO_BEM_INICIAL"), Numero(i, "CODIGO_EMPRESA")));
    u.ExecSQL();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::GravaBensItem(db::TQuery* MTable) {
    MainTable = MTable;
    db::TQuery& i = *MTable;
    if (i.State() == db::dsInsert) {
        GerarBem();
    } else if (i.State() == db::dsEdit) {
        atualizaDadosBemPatrimonio();
    }
}

// ---- the serial and plate page, the location history --------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::pcPatrimonioChange(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    if (pcPatrimonio->ActivePage() == tsSeriePlaca) {
        const rtl::Variant item = i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
        inbound_detalhe::Reabre(Q_SeriePlaca, {{"sequencial_item_entrada", item}});
        if (Q_SeriePlaca->IsEmpty() && MainEditando()) {
            // Storing the item makes the database create its units.
            gravaItemSemEventos();
            inbound_detalhe::Reabre(Q_SeriePlaca, {{"sequencial_item_entrada", item}});
        }
        dbgSeriePlaca->ReadOnly = Texto(Nota(), "SITUACAO") == "F";
    } else if (pcPatrimonio->ActivePage() == tsCIAP) {
        for (int k = 0; k < cxgCiapDBTableView1->ColumnCount(); ++k)
            if (cxgCiapDBTableView1->Columns(k)->BoundFieldName() == "VALOR")
                cxgCiapDBTableView1->Columns(k)->Options.Editing = vOperacaoControlePatrimonial == "T";
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaHistoricoClick(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    if (MainEditando()) {
        Grava();
        if (i.State() == db::dsBrowse) i.Edit();
    }
    Foca(cxGrid1);
    if (!Q_Localizacao_Bem->Active())
        inbound_detalhe::Reabre(Q_Localizacao_Bem,
                                {{"sequencial_item_entrada", i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value()}});
    Q_Localizacao_Bem->Insert();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiHistoricoClick(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    if (MainEditando()) {
        Grava();
        if (i.State() == db::dsBrowse) i.Edit();
    }
    if (!Q_Localizacao_Bem->Active() || Q_Localizacao_Bem->IsEmpty()) return;
    if (vcl::MessageDlg("Deseja excluir registro?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) == vcl::mrYes)
        Q_Localizacao_Bem->Delete();
}

namespace {

rtl::Variant DescricaoObjetoCustoAtivo(const rtl::Variant& codigo) {
    return U_KORVA::RetornaCampo("KORVA_GER.OBJETO_CUSTO /*PRG #1757*/", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "ATIVO = 1",
                                 codigo);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesButtonClick(rtl::TObject*,
                                                                                                  int) {
    if (!F_PesquisaGlobal2) vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    const rtl::Variant r = F_PesquisaGlobal2->Open(
        "SELECT /*PRG# 1757*/ DESCRICAO \"Objeto Custo\", CODIGO_OBJETO_CUSTO \"Código\" FROM KORVA_GER.OBJETO_CUSTO"
        " WHERE ATIVO = 1",
        2, 1, 1, pgWordSearch);
    if (r.IsNull()) return;
    db::TQuery& l = *Q_Localizacao_Bem;
    if (l.State() == db::dsBrowse) l.Edit();
    l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(r);
    l.FieldByName("DESCRICAO").SetValue(DescricaoObjetoCustoAtivo(r));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(
    rtl::TObject*, rtl::Variant& DisplayValue, std::string&, bool&) {
    db::TQuery& l = *Q_Localizacao_Bem;
    if (l.State() != db::dsEdit && l.State() != db::dsInsert) return;
    // An unknown or inactive code stays in the row, without description.
    l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(DisplayValue);
    l.FieldByName("DESCRICAO").SetValue(DescricaoObjetoCustoAtivo(DisplayValue));
}
