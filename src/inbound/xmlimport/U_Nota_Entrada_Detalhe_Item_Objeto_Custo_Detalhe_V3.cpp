#include "inbound/xmlimport/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3.h"

#include <string>

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Graphics.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using xmlimport_detail::Editando;

namespace {

void Aviso(const char* Texto) { vcl::MessageDlg(Texto, vcl::mtWarning, {vcl::mbOK}); }

// The trip's usable fleet-cost accounts: active expense accounts of
// financial kind, without child accounts, of the company or of a company
// it is a branch of.
const char* const ContasFrota =
    " FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO GE, KORVA_FIS.CONTA_CONTABIL CC"
    " WHERE GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND GE.TIPO IN ('D', 'I') AND E.ATIVO = 1"
    "   AND E.TIPO_EMPENHO_FINANCEIRO = '1' AND CC.CONTA = E.CODIGO_EMPENHO"
    "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
    "   AND (CC.CODIGO_EMPRESA = :codigo_empresa OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA"
    "        FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))";

bool Vazio(const db::TField& f) { return f.IsNull() || rtl::Trim(f.AsString()).empty(); }

}  // namespace

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3(
    rtl::TComponent* AOwner)
    : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3");
    SetCaption("Detalhes da Distribuição Financeira");
    Width = 560;
    Height = 330;
    B_Novo->SetVisible(false);
    db::TDataSource* ds =
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo ? F_Nota_Entrada_DE_PARA_Produtos_V3_Novo->DS_DistribuicaoCusto : nullptr;
    auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
        return Make<TLabel>(this, this, nome).Caption(texto).Bounds(x, y, 110, 13).Get();
    };
    auto texto = [&](const char* nome, const char* campo, int x, int y, int w) {
        TDBText* t = Make<TDBText>(this, this, nome).Bounds(x, y, w, 17).Get();
        t->SetDataSource(ds);
        t->SetDataField(campo);
        return t;
    };
    auto edita = [&](const char* nome, const char* campo, int x, int y, int w) {
        TDBEdit* e = Make<TDBEdit>(this, this, nome).Bounds(x, y, w, 21).TabStop(true).Get();
        e->SetDataSource(ds);
        e->SetDataField(campo);
        return e;
    };
    auto botao = [&](const char* nome, int x, int y) {
        return Make<TSpeedButton>(this, this, nome).Caption("...").Bounds(x, y, 23, 21).Get();
    };
    lblDistribuido = rotulo("lblDistribuido", "Distribuído R$ ", 8, 48);
    DBText3 = texto("DBText3", "VALOR_DISTRIBUIDO", 120, 48, 100);
    lblADistribuir = rotulo("lblADistribuir", "A Distribuir R$ ", 260, 48);
    DBText4 = texto("DBText4", "A_DISTRIBUIR", 372, 48, 100);
    lblValor = rotulo("lblValor", "Valor", 8, 76);
    DBEdit3 = edita("DBEdit3", "VALOR_DESPESA", 120, 72, 100);
    lblViagemTitulo = rotulo("lblViagemTitulo", "Viagem", 8, 104);
    dbeIdViagem = edita("dbeIdViagem", "ID_VIAGEM", 120, 100, 80);
    btnViagem = botao("btnViagem", 202, 100);
    lblViagem = Make<TLabel>(this, this, "lblViagem").Caption("").Bounds(230, 104, 300, 13).Get();
    lblBem = rotulo("lblBem", "Bem", 8, 132);
    DBEdit4 = edita("DBEdit4", "CODIGO_BEM", 120, 128, 80);
    b_equipamento = botao("b_equipamento", 202, 128);
    DBText5 = texto("DBText5", "DESCRICAO_BEM", 230, 132, 300);
    lblConta = rotulo("lblConta", "Conta Contábil", 8, 160);
    DBEdit2 = edita("DBEdit2", "CODIGO_EMPENHO", 120, 156, 80);
    b_empenho = botao("b_empenho", 202, 156);
    DBText2 = texto("DBText2", "DESCRICAO_EMPENHO", 230, 160, 300);
    lblObjetoCusto = rotulo("lblObjetoCusto", "Objeto Custo", 8, 188);
    DBEdit1 = edita("DBEdit1", "CODIGO_OBJETO_CUSTO", 120, 184, 80);
    b_objeto_custo = botao("b_objeto_custo", 202, 184);
    DBText1 = texto("DBText1", "DESCRICAO_OBJETO_CUSTO", 230, 188, 300);
    lblQuantidade = rotulo("lblQuantidade", "Quantidade", 8, 216);
    dbeQuantidade = edita("dbeQuantidade", "QUANTIDADE_OS_MANUTENCAO", 120, 212, 80);
    GroupBox1 = Make<TGroupBox>(this, this, "GroupBox1").Caption(" Despesa de Viagem ").Bounds(8, 240, 530, 48).Get();
    auto marca = [&](const char* nome, const char* legenda, const char* campo, int x) {
        TDBCheckBox* c = Make<TDBCheckBox>(this, GroupBox1, nome).Caption(legenda).Bounds(x, 20, 240, 17).Get();
        c->SetDataSource(ds);
        c->SetDataField(campo);
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        return c;
    };
    DBCheckBox1 = marca("DBCheckBox1", "Descontar Adiantamento", "VIAGEM_DESCONTAR_ADIANTAMENTO", 10);
    DBCheckBox2 = marca("DBCheckBox2", "Deduzir da Comissão do Motorista", "VIAGEM_DESCONTAR_COMISSAO", 260);

    Q_Parametros = xmlimport_detail::Consulta(
        this, "Q_Parametros",
        {"SELECT NVL(ATIVAR_DEDUCAO_COMISSAO, 0) ATIVAR_DEDUCAO_COMISSAO,",
         "       NVL(UTILIZA_PLANEJAMENTO_VIAGEM, 0) UTILIZA_PLANEJAMENTO_VIAGEM,",
         "       NVL(CTE_UTILIZA_WORKFLOW_FE_VIAGEM, 0) CTE_UTILIZA_WORKFLOW_FE_VIAGEM",
         "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"});

    using T = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3;
    OnShow = rtl::Bind(this, &T::FormShow);
    Q_Parametros->BeforeOpen = rtl::Bind(this, &T::Q_ParametrosBeforeOpen);
    dbeIdViagem->OnExit = rtl::Bind(this, &T::dbeIdViagemExit);
    dbeIdViagem->OnKeyDown = rtl::Bind(this, &T::dbeIdViagemKeyDown);
    btnViagem->OnClick = rtl::Bind(this, &T::btnViagemClick);
    DBEdit4->OnExit = rtl::Bind(this, &T::DBEdit4Exit);
    DBEdit4->OnKeyDown = rtl::Bind(this, &T::DBEdit4KeyDown);
    b_equipamento->OnClick = rtl::Bind(this, &T::b_equipamentoClick);
    DBEdit2->OnExit = rtl::Bind(this, &T::DBEdit2Exit);
    DBEdit2->OnKeyDown = rtl::Bind(this, &T::DBEdit2KeyDown);
    b_empenho->OnClick = rtl::Bind(this, &T::b_empenhoClick);
    DBEdit1->OnExit = rtl::Bind(this, &T::DBEdit1Exit);
    DBEdit1->OnKeyDown = rtl::Bind(this, &T::DBEdit1KeyDown);
    b_objeto_custo->OnClick = rtl::Bind(this, &T::b_objeto_custoClick);
    DBEdit3->OnExit = rtl::Bind(this, &T::DBEdit3Exit);
    dbeQuantidade->OnExit = rtl::Bind(this, &T::DBEdit3Exit);
    B_Grava->OnClick = rtl::Bind(this, &T::B_GravaClick);
    B_Sair->OnClick = rtl::Bind(this, &T::B_SairClick);
    B_Novo->OnClick = rtl::Bind(this, &T::B_NovoClick);
}

db::TDataSet& TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::Linha() {
    return *F_Nota_Entrada_DE_PARA_Produtos_V3_Novo->RxMDistribuicaoCusto;
}

double TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::Empresa() {
    return F_Nota_Entrada_DE_PARA_Produtos_V3_Novo->CodigoEmpresa;
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::Foca(vcl::TWinControl* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::HabilitaDetalhes(bool Habilita) {
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             lblBem, DBEdit4, b_equipamento, lblConta, DBEdit2, b_empenho, lblObjetoCusto, DBEdit1, b_objeto_custo,
             lblQuantidade, dbeQuantidade, DBCheckBox1, DBCheckBox2})
        c->SetEnabled(Habilita);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::HabilitaObjetoCusto(bool Habilita) {
    lblObjetoCusto->SetEnabled(Habilita);
    DBEdit1->SetEnabled(Habilita);
    DBEdit1->Color = Habilita ? vcl::clWindow : vcl::clMenu;
    b_objeto_custo->SetEnabled(Habilita);
}

// ---- showing -------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::Q_ParametrosBeforeOpen(db::TDataSet&) {
    Q_Parametros->ParamByName("codigo_empresa").SetAsFloat(Empresa());
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::FormShow(rtl::TObject* Sender) {
    Q_Parametros->Close();
    Q_Parametros->Open();
    FirstTabField = DBEdit3;
    TF_DetailGrid2::FormShow(Sender);
}

// The value and quantity edits check nothing on leaving: the save checks
// the line as a whole.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::DBEdit3Exit(rtl::TObject*) {}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::B_NovoClick(rtl::TObject*) {
    if (!Editando(Linha())) Linha().Append();
}

// ---- F3 -------------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::dbeIdViagemKeyDown(rtl::TObject*, vcl::Word& Key,
                                                                          vcl::TShiftState) {
    if (Key == vcl::VK_F3) btnViagemClick(btnViagem);
}
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::DBEdit4KeyDown(rtl::TObject*, vcl::Word& Key,
                                                                      vcl::TShiftState) {
    if (Key == vcl::VK_F3) b_equipamento->Click();
}
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::DBEdit2KeyDown(rtl::TObject*, vcl::Word& Key,
                                                                      vcl::TShiftState) {
    if (Key == vcl::VK_F3) b_empenho->Click();
}
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::DBEdit1KeyDown(rtl::TObject*, vcl::Word& Key,
                                                                      vcl::TShiftState) {
    if (Key == vcl::VK_F3 && b_objeto_custo->Enabled()) b_objeto_custo->Click();
}

// ---- the trip --------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::btnViagemClick(rtl::TObject*) {
    if (!btnViagem->Enabled()) return;
    Foca(dbeIdViagem);
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().Clear();
    for (const char* l :
         {"SELECT V.ID_CTE_VIAGEM \"Código\", V.DATA_EMISSAO \"Data Emissão\", V.DATA_ENTREGA \"Data Entrega\",",
          "       (SELECT MIN(E.NOME) FROM KORVA_VEN.ENTIDADE E WHERE E.CPF_CNPJ = V.EMITENTE_CPF_CNPJ) \"Emitente\",",
          "       (SELECT Q.NUMERO_PLACA FROM KORVA_FRO.EQUIPAMENTO Q WHERE Q.CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO) "
          "\"Veículo\",",
          "       (SELECT M.NOME FROM KORVA_FIS.CTE_VIAGEM_MOTORISTA M WHERE M.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM",
          "           AND M.ID_CTE_VIAGEM_MOTORISTA = (SELECT MIN(M2.ID_CTE_VIAGEM_MOTORISTA) FROM "
          "KORVA_FIS.CTE_VIAGEM_MOTORISTA M2 WHERE M2.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM)) \"Motorista\",",
          "       V.SUBCONTRATADO \"Subcontratado\",",
          "       (SELECT COUNT(*) FROM KORVA_FIS.CTE C WHERE C.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM) \"Qtde CT-e\"",
          "  FROM KORVA_FIS.CTE_VIAGEM V WHERE V.SITUACAO = 'P'", " ORDER BY V.ID_CTE_VIAGEM DESC"})
        q.SQL().Add(l);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const rtl::Variant escolha = F_PesquisaGlobal->Open();
    if (escolha.IsNullOrEmpty()) return;
    xmlimport_detail::EmEdicao(Linha());
    Linha().FieldByName("ID_VIAGEM").SetValue(escolha);
    dbeIdViagemExit(dbeIdViagem);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::dbeIdViagemExit(rtl::TObject*) {
    if (!dbeIdViagem->CanFocus()) return;
    lblViagem->SetCaption("");
    db::TField& viagem = Linha().FieldByName("ID_VIAGEM");
    if (Vazio(viagem)) return;
    const rtl::Variant texto = U_KORVA::RetornaCampo(
        "KORVA_FIS.CTE_VIAGEM",
        "'Emissão: '||TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') ||' - Entrega: '|| TO_CHAR(DATA_ENTREGA, 'DD/MM/YYYY')",
        "ID_CTE_VIAGEM", "SITUACAO <> 'C'", viagem.Value());
    if (texto.IsNull()) {
        Aviso("Viagem inválida ou não cadastrada.");
        lblViagem->SetCaption("");
        HabilitaDetalhes(false);
        Foca(dbeIdViagem);
        return;
    }
    const rtl::Variant situacao =
        U_KORVA::RetornaCampo("KORVA_FIS.CTE_VIAGEM", "SITUACAO", "ID_CTE_VIAGEM", "", viagem.Value());
    if (rtl::VarToStr(situacao) != "P") {
        const std::string id = viagem.AsString();
        vcl::MessageDlg("Atenção! Viagem " + id + " está fechada,  por favor verifique!", vcl::mtWarning, {vcl::mbOK});
        xmlimport_detail::EmEdicao(Linha());
        viagem.Clear();
        lblViagem->SetCaption("");
        Foca(dbeIdViagem);
        return;
    }
    lblViagem->SetCaption(rtl::VarToStr(texto));
    HabilitaDetalhes(true);
    Foca(DBEdit4);
}

// ---- the asset -------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::b_equipamentoClick(rtl::TObject*) {
    xmlimport_detail::ValoresPesquisa v{{"ID_CTE_VIAGEM", Linha().FieldByName("ID_VIAGEM").Value()}};
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(
        this,
        "SELECT Q.CODIGO_EQUIPAMENTO \"Código\", B.DESCRICAO \"Descricao\", Q.NUMERO_PLACA \"Placa\" FROM "
        "KORVA_FRO.EQUIPAMENTO Q, KORVA_FIS.BEM B, KORVA_FIS.CTE_VIAGEM V WHERE B.CODIGO_BEM = Q.CODIGO_EQUIPAMENTO "
        "AND V.ID_CTE_VIAGEM = :ID_CTE_VIAGEM AND Q.CODIGO_EQUIPAMENTO IN (V.CODIGO_VEICULO, V.CODIGO_VEICULO2, "
        "V.CODIGO_VEICULO3, V.CODIGO_VEICULO4) ORDER BY B.DESCRICAO",
        2, 3, v);
    Foca(DBEdit4);
    if (!escolha.IsNullOrEmpty()) {
        xmlimport_detail::EmEdicao(Linha());
        Linha().FieldByName("CODIGO_BEM").SetValue(escolha);
    }
    DBEdit4Exit(DBEdit4);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::DBEdit4Exit(rtl::TObject*) {
    db::TDataSet& l = Linha();
    if (Vazio(l.FieldByName("CODIGO_BEM"))) return;
    foundation_detail::Consulta q;
    q.Linha("SELECT ID_BEM, DESCRICAO, CODIGO_BEM ").Linha("  FROM KORVA_FIS.BEM ").Linha(" where CODIGO_BEM = :CODIGO_BEM ");
    q.ParamByName("CODIGO_BEM").SetValue(l.FieldByName("CODIGO_BEM").Value());
    q.Open();
    if (q.IsEmpty()) {
        Aviso("ATENÇÃO: O Bem não foi localizado !");
        Foca(DBEdit4);
        return;
    }
    xmlimport_detail::EmEdicao(l);
    l.FieldByName("ID_BEM").SetValue(q.FieldByName("ID_BEM").Value());
    l.FieldByName("CODIGO_BEM").SetValue(q.FieldByName("CODIGO_BEM").Value());
    l.FieldByName("DESCRICAO_BEM").SetValue(q.FieldByName("DESCRICAO").Value());
    SugereObjetoCustoEquipamento();
    if (DBEdit2->CanFocus())
        DBEdit2->SetFocus();
    else
        Foca(dbeQuantidade);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::SugereObjetoCustoEquipamento() {
    db::TDataSet& l = Linha();
    if (Vazio(l.FieldByName("CODIGO_BEM"))) return;
    const rtl::Variant objeto = U_KORVA::RetornaCampo("KORVA_FRO.EQUIPAMENTO", "CODIGO_OBJETO_CUSTO",
                                                      "CODIGO_EQUIPAMENTO", "", l.FieldByName("CODIGO_BEM").Value());
    const bool acima = l.FieldByName("CODIGO_BEM").AsFloat() > 0 && l.FieldByName("CodigoContaContabil").AsFloat() > 0 &&
                       !objeto.IsNullOrEmpty() && objeto.AsFloat() > 0;
    if (!acima || !DBEdit1->Enabled() || !Vazio(l.FieldByName("CODIGO_OBJETO_CUSTO")) || !Editando(l)) return;
    l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(objeto);
    DBEdit1Exit(DBEdit1);
}

// ---- the account -----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::b_empenhoClick(rtl::TObject*) {
    xmlimport_detail::ValoresPesquisa v{{"codigo_empresa", rtl::Variant(Empresa())}};
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(
        this,
        std::string("SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\"") + ContasFrota +
            " AND CC.CUSTO_FROTA = 1 GROUP BY E.CODIGO_EMPENHO, E.DESCRICAO ORDER BY 1",
        2, 3, v);
    Foca(DBEdit2);
    xmlimport_detail::EmEdicao(Linha());
    if (escolha.IsNullOrEmpty())
        Linha().FieldByName("CODIGO_EMPENHO").Clear();
    else
        Linha().FieldByName("CODIGO_EMPENHO").SetValue(escolha);
    DBEdit2Exit(DBEdit2);
}

bool TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::UsuarioDeducaoAutomatica(double Empresa) {
    foundation_detail::Consulta q;
    q.Linha("SELECT 1 FROM KORVA_VEN.USUARIO_DEDUCAO_AUTOMATICA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "
            "AND USUARIO = :USUARIO");
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa);
    q.ParamByName("USUARIO").SetAsString(rtl::UpperCase(rtl::Trim(U_KORVA::RetornaUsuario())));
    q.Open();
    return !q.IsEmpty();
}

bool TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::ContaDeducaoAutomatica(double Conta) {
    foundation_detail::Consulta q;
    q.Linha("SELECT 1 FROM KORVA_VEN.CONTAS_DEDUCAO_AUTOMATICA_COM WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "
            "AND CODIGO_EMPENHO = :CODIGO_EMPENHO");
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
    q.ParamByName("CODIGO_EMPENHO").SetAsFloat(Conta);
    q.Open();
    return !q.IsEmpty();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::DBEdit2Exit(rtl::TObject*) {
    db::TDataSet& l = Linha();
    auto focaSeguinte = [this] {
        if (DBEdit1->CanFocus())
            DBEdit1->SetFocus();
        else
            Foca(dbeQuantidade);
    };
    if (Vazio(l.FieldByName("CODIGO_EMPENHO"))) {
        xmlimport_detail::EmEdicao(l);
        l.FieldByName("CODIGO_EMPENHO").Clear();
        l.FieldByName("DESCRICAO_EMPENHO").Clear();
        focaSeguinte();
        return;
    }
    foundation_detail::Consulta q;
    q.Linha(std::string("SELECT E.DESCRICAO, CC.POSSUI_CENTRO_CUSTO, CC.CODIGO_CONTA_CONTABIL, CC.CONTA, "
                        "E.CODIGO_EMPENHO, E.DESCRICAO DESCR_EMPENHO") +
            ContasFrota + " AND E.CODIGO_EMPENHO = :codigo_empenho");
    q.ParamByName("codigo_empenho").SetAsString(rtl::Trim(l.FieldByName("CODIGO_EMPENHO").AsString()));
    q.ParamByName("codigo_empresa").SetAsFloat(Empresa());
    q.Open();
    xmlimport_detail::EmEdicao(l);
    if (q.IsEmpty()) {
        l.FieldByName("CODIGO_EMPENHO").Clear();
        l.FieldByName("DESCRICAO_EMPENHO").Clear();
        Aviso("ATENÇÃO: Conta Contábil informada inválida!");
        Foca(DBEdit2);
        return;
    }
    l.FieldByName("CODIGO_EMPENHO").SetValue(q.FieldByName("CODIGO_EMPENHO").Value());
    if (q.FieldByName("POSSUI_CENTRO_CUSTO").AsInteger() != 0) {
        HabilitaObjetoCusto(true);
        if (DBEdit1->CanFocus())
            DBEdit1->SetFocus();
        else
            Foca(dbeQuantidade);
    } else {
        l.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
        l.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        HabilitaObjetoCusto(false);
        Foca(dbeQuantidade);
    }
    l.FieldByName("CodigoCC").SetValue(q.FieldByName("CODIGO_CONTA_CONTABIL").Value());
    l.FieldByName("CodigoContaContabil").SetValue(q.FieldByName("CONTA").Value());  // the screen's account check
    l.FieldByName("ContaContabil").SetValue(q.FieldByName("DESCRICAO").Value());
    l.FieldByName("DESCRICAO_EMPENHO").SetValue(q.FieldByName("DESCR_EMPENHO").Value());
    SugereObjetoCustoEquipamento();
    // Deduction from the driver's commission: once per account change.
    const double conta = l.FieldByName("CODIGO_EMPENHO").AsFloat();
    if (Editando(l) && Q_Parametros->Active() && Q_Parametros->FieldByName("ATIVAR_DEDUCAO_COMISSAO").AsInteger() == 1 &&
        conta != v_codigo_conta_contabil_old) {
        if (l.State() == db::dsEdit && UsuarioDeducaoAutomatica(Empresa()) &&
            vcl::MessageDlg("Essa operação pode alterar também o campo \"Deduzir da Comissão do Motorista\"! "
                            "Confirma a alteração?",
                            vcl::mtConfirmation, vcl::mbYesNo) == vcl::mrNo) {
            l.Cancel();
            l.Edit();
            return;
        }
        if (ContaDeducaoAutomatica(conta)) l.FieldByName("VIAGEM_DESCONTAR_COMISSAO").SetAsFloat(1);
        v_codigo_conta_contabil_old = conta;
    }
    focaSeguinte();
}

// ---- the cost object -----------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::b_objeto_custoClick(rtl::TObject*) {
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(
        this,
        "SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_GER.OBJETO_CUSTO WHERE ATIVO = 1 "
        "ORDER BY DESCRICAO",
        2, 3);
    Foca(DBEdit1);
    xmlimport_detail::EmEdicao(Linha());
    if (escolha.IsNullOrEmpty())
        Linha().FieldByName("CODIGO_OBJETO_CUSTO").Clear();
    else
        Linha().FieldByName("CODIGO_OBJETO_CUSTO").SetValue(escolha);
    DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::DBEdit1Exit(rtl::TObject*) {
    db::TDataSet& l = Linha();
    if (!Vazio(l.FieldByName("CODIGO_OBJETO_CUSTO"))) {
        const std::string descricao = rtl::VarToStr(U_KORVA::RetornaCampo(
            "korva_ger.objeto_custo", "descricao", "codigo_objeto_custo", "", l.FieldByName("CODIGO_OBJETO_CUSTO").Value()));
        if (descricao.empty()) {
            Aviso("Objeto de Custo inválido ou não cadastrado.");
            Foca(DBEdit1);
            return;
        }
        xmlimport_detail::EmEdicao(l);
        l.FieldByName("DESCRICAO_OBJETO_CUSTO").SetAsString(descricao);
    }
    Foca(dbeQuantidade);
}

// ---- saving and leaving ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::B_GravaClick(rtl::TObject*) {
    db::TDataSet& l = Linha();
    DBEdit3->UpdateRecord();
    DBEdit2->UpdateRecord();
    if (l.FieldByName("VALOR_DESPESA").AsFloat() == 0 || rtl::Trim(DBEdit3->Text()).empty()) {
        Aviso("É necessário informar o Valor!");
        Foca(DBEdit3);
        return;
    }
    if (l.FieldByName("CODIGO_EMPENHO").AsFloat() == 0 || rtl::Trim(DBEdit2->Text()).empty()) {
        Aviso("É necessário informar a Conta Contábil!");
        Foca(DBEdit2);
        return;
    }
    xmlimport_detail::EmEdicao(l);
    // Writing the cost object runs the screen's check.
    l.FieldByName("CodigoObjetoCusto").SetValue(l.FieldByName("CODIGO_OBJETO_CUSTO").Value());
    l.FieldByName("ObjetoCusto").SetValue(l.FieldByName("DESCRICAO_OBJETO_CUSTO").Value());
    l.FieldByName("Valor").SetValue(l.FieldByName("VALOR_DESPESA").Value());
    Close();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3::B_SairClick(rtl::TObject* Sender) {
    if (Editando(Linha())) Linha().Cancel();
    TF_DetailGrid2::B_SairClick(Sender);
}
