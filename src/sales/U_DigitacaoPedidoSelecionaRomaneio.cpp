#include "sales/U_DigitacaoPedidoSelecionaRomaneio.h"

#include <string>

#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_Adiciona_Pedido_Romaneio.h"
#include "sales/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "sales/U_DigitacaoPedido.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_DigitacaoPedidoSelecionaRomaneio* F_DigitacaoPedidoSelecionaRomaneio = nullptr;

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(rtl::TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoSelecionaRomaneio");
    SetCaption("Selecione o Romaneio");
    Position = poScreenCenter;
    ClientWidth = 260;
    ClientHeight = 90;
    ClearOnFree(F_DigitacaoPedidoSelecionaRomaneio);
    B_Sair->SetCaption("&Ok");
    SpeedButton3 = Make<TSpeedButton>(this, ToolBar1, "SpeedButton3").Caption("&Cancel").Hint("Sair do programa")
                       .ShowHint(true).Size(65, 26);
    Sair1->SetCaption("C&onfirma");
    Sair1->ShortCut = vcl::TextToShortCut("Enter");
    Label1 = Make<TLabel>(this, this, "Label1").Caption("Romaneio").Pos(8, 48);
    NumEdit1 = Make<TNumEdit>(this, this, "NumEdit1").Bounds(70, 44, 120, 21);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetAlignment(taRightJustify);
    SpeedButton1 = Make<TSpeedButton>(this, this, "SpeedButton1").Bounds(194, 44, 23, 22).Hint("Pesquisar")
                       .ShowHint(true);

    OnShow = rtl::Bind(this, &TF_DigitacaoPedidoSelecionaRomaneio::FormShow);
    B_Sair->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick);
    SpeedButton1->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click);
    SpeedButton3->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click);
}

void TF_DigitacaoPedidoSelecionaRomaneio::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    cancela = true;
}

std::string TF_DigitacaoPedidoSelecionaRomaneio::SqlRomaneios(bool PorChave) const {
    std::string sql;
    if (vFiltroDigitacaoPedido == "R")
        sql = "SELECT /*PRG# 0274*/ DISTINCT r.sequencial_romaneio \"Romaneio\", r.data \"Data\", re.nome \"Região de "
              "Venda\""
              "  FROM korva_ven.romaneio r, korva_fin.regiao_venda re, korva_fin.regiao_usuario ru"
              " WHERE re.sequencial_regiao_venda = r.sequencial_regiao_venda"
              "   AND ru.sequencial_regiao_venda = re.sequencial_regiao_venda"
              "   AND ru.usuario = r.usuario_visto";
    else
        sql = "SELECT /*PRG# 0274*/ DISTINCT r.sequencial_romaneio \"Romaneio\", r.data \"Data\", eqp.descricao "
              "\"Equipe de Venda\""
              "  FROM korva_ven.romaneio r, korva_ven.pedido p, korva_ven.equipe_venda eqp,"
              "       korva_ven.equipe_venda_usuario evu"
              " WHERE p.sequencial_romaneio = r.sequencial_romaneio"
              "   AND eqp.id_equipe_venda = p.id_equipe_venda"
              "   AND evu.id_equipe_venda = eqp.id_equipe_venda"
              "   AND evu.username = r.usuario_visto";
    sql += "   AND r.numero_lacre IS NULL"
           "   AND TRUNC(r.data) >= trunc(sysdate)-90";
    if (PorChave) sql += "   AND r.sequencial_romaneio = :sequencial_romaneio";
    return sql;
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click(rtl::TObject*) {
    NumEdit1->SetFocus();
    const rtl::Variant v = PesquisaGlobal5()->Open(SqlRomaneios(false), 1, 2, 3, pgWordSearch);
    if (!v.IsNullOrEmpty()) NumEdit1->SetValue(v.AsFloat());
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick(rtl::TObject*) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(SqlRomaneios(true));
    q.ParamByName("sequencial_romaneio").SetAsFloat(static_cast<double>(NumEdit1->Value()));
    q.Open();
    if (q.IsEmpty()) {
        vcl::MessageDlg("Atenção! Romaneio não encontrado.", vcl::mtInformation, {vcl::mbOK}, 0);
        return;
    }
    const std::string chave = rtl::FloatToStr(q.Fields(0).AsFloat());
    // The add screen that is open, as the company's sales parameter says.
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    const bool carregamento = lista.Q_Parametros->Active() && !lista.Q_Parametros->IsEmpty() &&
                              !lista.Q_Parametros->FieldByName("UTILIZA_ORDEM_CARREGAMENTO").IsNull() &&
                              lista.Q_Parametros->FieldByName("UTILIZA_ORDEM_CARREGAMENTO").AsFloat() != 0;
    TF_AdicionaPedidoRomaneio* tela = carregamento
                                          ? static_cast<TF_AdicionaPedidoRomaneio*>(F_AdicionaPedidoRomaneioCarregamento)
                                          : F_AdicionaPedidoRomaneio;
    if (tela) {
        tela->sequencial_romaneio = chave;
        tela->existe_romaneio = true;
    }
    cancela = false;
    Close();
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click(rtl::TObject*) {
    cancela = true;
    Close();
}
