#include "inbound/xmlimport/C_Distribuicao_Viagem.h"

#include <string>

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/Comum.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Graphics.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using xmlimport_detail::Editando;
using xmlimport_detail::EmEdicao;

namespace {

void Aviso(const std::string& Texto) { vcl::MessageDlg(Texto, vcl::mtWarning, {vcl::mbOK}); }

// The trip's usable accounts: active expense accounts of financial kind,
// without child accounts, of the company or of a company it is a branch of.
const char* const ContasFrota =
    " FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO GE, KORVA_FIS.CONTA_CONTABIL CC"
    " WHERE GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND GE.TIPO IN ('D', 'I') AND E.ATIVO = 1"
    "   AND E.TIPO_EMPENHO_FINANCEIRO = '1' AND CC.CONTA = E.CODIGO_EMPENHO"
    "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
    "   AND (CC.CODIGO_EMPRESA = :codigo_empresa OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA"
    "        FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))";

bool Vazio(const db::TField& f) { return f.IsNull() || rtl::Trim(f.AsString()).empty(); }

void PoeOuLimpa(db::TDataSet& l, const char* campo, const rtl::Variant& v) {
    EmEdicao(l);
    if (v.IsNullOrEmpty())
        l.FieldByName(campo).Clear();
    else
        l.FieldByName(campo).SetValue(v);
}

}  // namespace

TF_Distribuicao_Viagem::TF_Distribuicao_Viagem(rtl::TComponent* AOwner, const char* campoValor)
    : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetCaption("Detalhes da Distribuição Financeira");
    Width = 560;
    Height = 330;
    auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
        return Make<TLabel>(this, this, nome).Caption(texto).Bounds(x, y, 110, 13).Get();
    };
    auto texto = [&](const char* nome, const char* campo, int x, int y, int w) {
        TDBText* t = Make<TDBText>(this, this, nome).Bounds(x, y, w, 17).Get();
        t->SetDataField(campo);
        return t;
    };
    auto edita = [&](const char* nome, const char* campo, int x, int y, int w) {
        TDBEdit* e = Make<TDBEdit>(this, this, nome).Bounds(x, y, w, 21).TabStop(true).Get();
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
    DBEdit3 = edita("DBEdit3", campoValor, 120, 72, 100);
    lblViagemTitulo = rotulo("lblViagemTitulo", "Viagem", 8, 104);
    dbeIdViagem = edita("dbeIdViagem", "ID_VIAGEM", 120, 100, 80);
    btnViagem = botao("btnViagem", 202, 100);
    lblViagem = Make<TLabel>(this, this, "lblViagem").Caption("").Bounds(230, 104, 300, 13).Get();
    lblViagem->Font.Color = clNavy;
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

    using T = TF_Distribuicao_Viagem;
    Q_Parametros->BeforeOpen = rtl::Bind(this, &T::Q_ParametrosBeforeOpen);
    dbeIdViagem->OnExit = rtl::Bind(this, &T::dbeIdViagemExit);
    btnViagem->OnClick = rtl::Bind(this, &T::btnViagemClick);
    DBEdit4->OnExit = rtl::Bind(this, &T::DBEdit4Exit);
    b_equipamento->OnClick = rtl::Bind(this, &T::b_equipamentoClick);
    DBEdit2->OnExit = rtl::Bind(this, &T::DBEdit2Exit);
    b_empenho->OnClick = rtl::Bind(this, &T::b_empenhoClick);
    DBEdit1->OnExit = rtl::Bind(this, &T::DBEdit1Exit);
    b_objeto_custo->OnClick = rtl::Bind(this, &T::b_objeto_custoClick);
    // F3 clicks the field's lookup (the cost object's only while enabled).
    for (auto [e, b] : {std::pair{DBEdit4, b_equipamento}, std::pair{DBEdit2, b_empenho},
                        std::pair{DBEdit1, b_objeto_custo}})
        e->OnKeyDown = [e = e, b = b, this](rtl::TObject*, vcl::Word& k, vcl::TShiftState) {
            if (k == vcl::VK_F3 && (e != DBEdit1 || b->Enabled())) b->Click();
        };
}

void TF_Distribuicao_Viagem::Fontes(db::TDataSource* linha, db::TDataSource* totais) {
    for (vcl::TDBText* t : {DBText3, DBText4}) t->SetDataSource(totais);
    for (vcl::TDBText* t : {DBText5, DBText2, DBText1}) t->SetDataSource(linha);
    for (vcl::TDBEdit* e : {DBEdit3, dbeIdViagem, DBEdit4, DBEdit2, DBEdit1, dbeQuantidade}) e->SetDataSource(linha);
    for (vcl::TDBCheckBox* c : {DBCheckBox1, DBCheckBox2}) c->SetDataSource(linha);
}

void TF_Distribuicao_Viagem::Foca(vcl::TWinControl* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

void TF_Distribuicao_Viagem::Recusa(vcl::TWinControl* c) {
    Foca(c);
    rtl::Abort();
}

void TF_Distribuicao_Viagem::FocaOuQuantidade(vcl::TWinControl* c, vcl::TWinControl* quantidade) {
    if (c && c->CanFocus())
        c->SetFocus();
    else
        Foca(quantidade);
}

void TF_Distribuicao_Viagem::HabilitaObjetoCusto(bool Habilita) {
    lblObjetoCusto->SetEnabled(Habilita);
    DBEdit1->SetEnabled(Habilita);
    DBEdit1->Color = Habilita ? vcl::clWindow : vcl::clMenu;
    b_objeto_custo->SetEnabled(Habilita);
}

double TF_Distribuicao_Viagem::ContaDaLinha() { return Linha().FieldByName("CODIGO_EMPENHO").AsFloat(); }

void TF_Distribuicao_Viagem::ContaAceita(const db::TDataSet&) {}

rtl::Variant TF_Distribuicao_Viagem::PesquisaViagem(const std::string& sql) {
    return xmlimport_detail::Pesquisa(sql, 2, 3);
}

void TF_Distribuicao_Viagem::Q_ParametrosBeforeOpen(db::TDataSet&) {
    Q_Parametros->ParamByName("codigo_empresa").SetAsFloat(Empresa());
}

// ---- the trip --------------------------------------------------------------------------------------------

void TF_Distribuicao_Viagem::btnViagemClick(rtl::TObject*) {
    if (!btnViagem->Enabled()) return;
    Foca(dbeIdViagem);
    const rtl::Variant escolha = PesquisaViagem(
        "SELECT /*PRG #9143*/ V.ID_CTE_VIAGEM \"Código\", V.DATA_EMISSAO \"Data Emissão\", V.DATA_ENTREGA \"Data "
        "Entrega\","
        " EM.NOME \"Emitente\", Q.NUMERO_PLACA \"Veículo\","
        // the trip's first driver
        " (SELECT FU.NOME FROM KORVA_FIS.CTE_VIAGEM_MOTORISTA M, KORVA_RH.FUNCIONARIO FU"
        "   WHERE M.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM AND FU.CODIGO_FUNCIONARIO = M.CODIGO_MOTORISTA"
        "     AND M.ID_CTE_VIAGEM_MOTORISTA = (SELECT MIN(M2.ID_CTE_VIAGEM_MOTORISTA)"
        "       FROM KORVA_FIS.CTE_VIAGEM_MOTORISTA M2 WHERE M2.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM)) \"Motorista\","
        " SU.NOME \"Subcontratado\","
        " (SELECT COUNT(*) FROM KORVA_FIS.CTE C WHERE C.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM) \"Qtde CT-e\""
        "  FROM KORVA_FIS.CTE_VIAGEM V, KORVA_VEN.ENTIDADE EM, KORVA_FRO.EQUIPAMENTO Q, KORVA_VEN.ENTIDADE SU"
        " WHERE V.SITUACAO = 'P' AND EM.ID_ENTIDADE(+) = V.ID_EMITENTE AND Q.CODIGO_EQUIPAMENTO(+) = V.CODIGO_VEICULO"
        "   AND SU.ID_ENTIDADE(+) = V.ID_SUBCONTRATADO"
        " ORDER BY V.ID_CTE_VIAGEM DESC");
    if (escolha.IsNullOrEmpty()) return;
    PoeOuLimpa(Linha(), "ID_VIAGEM", escolha);
    dbeIdViagemExit(dbeIdViagem);
}

void TF_Distribuicao_Viagem::dbeIdViagemExit(rtl::TObject*) {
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
        for (vcl::TControl* c : ControlesDaViagem) c->SetEnabled(false);
        Recusa(dbeIdViagem);
    }
    const rtl::Variant situacao =
        U_KORVA::RetornaCampo("KORVA_FIS.CTE_VIAGEM", "SITUACAO", "ID_CTE_VIAGEM", "", viagem.Value());
    if (rtl::VarToStr(situacao) != "P") {
        Aviso("Atenção! Viagem " + viagem.AsString() + " está fechada,  por favor verifique!");
        EmEdicao(Linha());
        viagem.Clear();
        lblViagem->SetCaption("");
        Recusa(dbeIdViagem);
    }
    lblViagem->SetCaption(rtl::VarToStr(texto));
    for (vcl::TControl* c : ControlesDaViagem) c->SetEnabled(true);
    Foca(DBEdit4);
}

// ---- the vehicle -----------------------------------------------------------------------------------------

void TF_Distribuicao_Viagem::b_equipamentoClick(rtl::TObject*) {
    xmlimport_detail::ValoresPesquisa v{{"ID_CTE_VIAGEM", Linha().FieldByName("ID_VIAGEM").Value()}};
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(
        "SELECT /*PRG#9134*/ Q.CODIGO_EQUIPAMENTO \"Código\", B.DESCRICAO \"Descricao\", Q.NUMERO_PLACA \"Placa\" FROM "
        "KORVA_FRO.EQUIPAMENTO Q, KORVA_FIS.BEM B, KORVA_FIS.CTE_VIAGEM V WHERE B.ID_BEM = Q.ID_BEM "
        "AND V.ID_CTE_VIAGEM = :ID_CTE_VIAGEM AND Q.CODIGO_EQUIPAMENTO IN (V.CODIGO_VEICULO, V.CODIGO_VEICULO2, "
        "V.CODIGO_VEICULO3, V.CODIGO_VEICULO4) ORDER BY B.DESCRICAO",
        2, 3, v);
    Foca(DBEdit4);
    if (!escolha.IsNullOrEmpty()) PoeOuLimpa(Linha(), "CODIGO_BEM", escolha);
    DBEdit4Exit(DBEdit4);
}

void TF_Distribuicao_Viagem::DBEdit4Exit(rtl::TObject*) {
    db::TDataSet& l = Linha();
    if (Vazio(l.FieldByName("CODIGO_BEM"))) return;
    foundation_detail::Consulta q;
    q.Linha("SELECT ID_BEM, DESCRICAO, CODIGO_BEM ").Linha("  FROM KORVA_FIS.BEM ").Linha(" where CODIGO_BEM = :CODIGO_BEM ");
    q.ParamByName("CODIGO_BEM").SetValue(l.FieldByName("CODIGO_BEM").Value());
    q.Open();
    if (q.IsEmpty()) {
        Aviso(AvisoBemInvalido);
        if (LimpaBemRecusado) PoeOuLimpa(l, "CODIGO_BEM", rtl::Variant());
        Recusa(DBEdit4);
    }
    EmEdicao(l);
    l.FieldByName("ID_BEM").SetValue(q.FieldByName("ID_BEM").Value());
    l.FieldByName("CODIGO_BEM").SetValue(q.FieldByName("CODIGO_BEM").Value());
    l.FieldByName("DESCRICAO_BEM").SetValue(q.FieldByName("DESCRICAO").Value());
    PreencheObjetoCustoEquipamento();
    FocaOuQuantidade(DBEdit2, dbeQuantidade);
}

void TF_Distribuicao_Viagem::PreencheObjetoCustoEquipamento() {
    db::TDataSet& l = Linha();
    if (Vazio(l.FieldByName("CODIGO_BEM"))) return;
    const rtl::Variant objeto = U_KORVA::RetornaCampo("KORVA_FRO.EQUIPAMENTO", "CODIGO_OBJETO_CUSTO",
                                                      "CODIGO_EQUIPAMENTO", "", l.FieldByName("CODIGO_BEM").Value());
    const bool acima = l.FieldByName("CODIGO_BEM").AsFloat() > 0 && ContaDaLinha() > 0 && !objeto.IsNullOrEmpty() &&
                       objeto.AsFloat() > 0;
    if (!acima || !DBEdit1->Enabled() || !Vazio(l.FieldByName("CODIGO_OBJETO_CUSTO")) || !Editando(l)) return;
    l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(objeto);
    DBEdit1Exit(DBEdit1);
}

// ---- the account -----------------------------------------------------------------------------------------

void TF_Distribuicao_Viagem::b_empenhoClick(rtl::TObject*) {
    xmlimport_detail::ValoresPesquisa v{{"codigo_empresa", rtl::Variant(Empresa())}};
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(
        std::string("SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\"") + ContasFrota +
            " AND CC.CUSTO_FROTA IS NOT NULL GROUP BY E.CODIGO_EMPENHO, E.DESCRICAO ORDER BY 1",
        2, 3, v);
    Foca(DBEdit2);
    PoeOuLimpa(Linha(), "CODIGO_EMPENHO", escolha);
    DBEdit2Exit(DBEdit2);
}

bool TF_Distribuicao_Viagem::UsuarioDeducaoAutomatica(double codigo_empresa) {
    foundation_detail::Consulta q;
    q.Linha("SELECT 1 FROM KORVA_VEN.USUARIO_DEDUCAO_AUTOMATICA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "
            "AND USUARIO = :USUARIO");
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    q.ParamByName("USUARIO").SetAsString(rtl::UpperCase(rtl::Trim(U_KORVA::RetornaUsuario())));
    q.Open();
    return !q.IsEmpty();
}

bool TF_Distribuicao_Viagem::ContaDeducaoAutomatica(double codigo_conta_contabil) {
    foundation_detail::Consulta q;
    q.Linha("SELECT 1 FROM KORVA_VEN.CONTAS_DEDUCAO_AUTOMATICA_COM WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "
            "AND CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL");
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
    q.ParamByName("CODIGO_CONTA_CONTABIL").SetAsFloat(codigo_conta_contabil);
    q.Open();
    return !q.IsEmpty();
}

void TF_Distribuicao_Viagem::DBEdit2Exit(rtl::TObject*) {
    db::TDataSet& l = Linha();
    // 1
    if (Vazio(l.FieldByName("CODIGO_EMPENHO"))) {
        EmEdicao(l);
        l.FieldByName("CODIGO_EMPENHO").Clear();
        l.FieldByName("DESCRICAO_EMPENHO").Clear();
        FocaOuQuantidade(DBEdit1, dbeQuantidade);
        return;
    }
    // 2: the lookup's accounts, fleet cost or not
    foundation_detail::Consulta q;
    q.Linha(std::string("SELECT E.DESCRICAO, CC.POSSUI_CENTRO_CUSTO, CC.CODIGO_CONTA_CONTABIL, CC.CONTA, "
                        "E.CODIGO_EMPENHO, E.DESCRICAO DESCR_EMPENHO") +
            ContasFrota + " AND E.CODIGO_EMPENHO = :codigo_empenho");
    q.ParamByName("codigo_empenho").SetAsString(rtl::Trim(l.FieldByName("CODIGO_EMPENHO").AsString()));
    q.ParamByName("codigo_empresa").SetAsFloat(Empresa());
    q.Open();
    EmEdicao(l);
    if (q.IsEmpty()) {
        l.FieldByName("CODIGO_EMPENHO").Clear();
        l.FieldByName("DESCRICAO_EMPENHO").Clear();
        Aviso("ATENÇÃO: Conta Contábil informada inválida!");
        Recusa(DBEdit2);
    }
    l.FieldByName("CODIGO_EMPENHO").SetValue(q.FieldByName("CODIGO_EMPENHO").Value());
    // 3
    if (q.FieldByName("POSSUI_CENTRO_CUSTO").AsInteger() != 0) {
        HabilitaObjetoCusto(true);
        FocaOuQuantidade(DBEdit1, dbeQuantidade);
    } else {
        l.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
        l.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        HabilitaObjetoCusto(false);
        Foca(dbeQuantidade);
    }
    // 4
    ContaAceita(q);
    l.FieldByName("DESCRICAO_EMPENHO").SetValue(q.FieldByName("DESCR_EMPENHO").Value());
    // 5
    PreencheObjetoCustoEquipamento();
    // 6: the driver's-commission deduction, once per account change
    const double conta = l.FieldByName("CODIGO_EMPENHO").AsFloat();
    if (Editando(l) && Q_Parametros->Active() && Q_Parametros->FieldByName("ATIVAR_DEDUCAO_COMISSAO").AsInteger() == 1 &&
        conta != v_codigo_conta_contabil_old) {
        if (l.State() == db::dsEdit && UsuarioDeducaoAutomatica(Empresa()) &&
            vcl::MessageDlg("Essa operação pode alterar também o campo \"Deduzir da Comissão do Motorista\"! "
                            "Confirma a alteração?",
                            vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) {
            l.Cancel();
            l.Edit();
            return;
        }
        if (ContaDeducaoAutomatica(conta)) l.FieldByName("VIAGEM_DESCONTAR_COMISSAO").SetAsFloat(1);
        v_codigo_conta_contabil_old = conta;
    }
    // 7
    FocaOuQuantidade(DBEdit1, dbeQuantidade);
}

// ---- the cost object -----------------------------------------------------------------------------------

void TF_Distribuicao_Viagem::b_objeto_custoClick(rtl::TObject*) {
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(
        "SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_GER.OBJETO_CUSTO WHERE ATIVO = 1 "
        "ORDER BY DESCRICAO",
        2, 3);
    Foca(DBEdit1);
    PoeOuLimpa(Linha(), "CODIGO_OBJETO_CUSTO", escolha);
    DBEdit1Exit(DBEdit1);
}

void TF_Distribuicao_Viagem::DBEdit1Exit(rtl::TObject*) {
    db::TDataSet& l = Linha();
    if (!Vazio(l.FieldByName("CODIGO_OBJETO_CUSTO"))) {
        const std::string descricao = rtl::VarToStr(U_KORVA::RetornaCampo(
            "korva_ger.objeto_custo", "descricao", "codigo_objeto_custo", "", l.FieldByName("CODIGO_OBJETO_CUSTO").Value()));
        if (rtl::Trim(descricao).empty()) {
            Aviso("Objeto de Custo inválido ou não cadastrado.");
            Recusa(DBEdit1);
        }
        EmEdicao(l);
        l.FieldByName("DESCRICAO_OBJETO_CUSTO").SetAsString(descricao);
    }
    Foca(dbeQuantidade);
}
