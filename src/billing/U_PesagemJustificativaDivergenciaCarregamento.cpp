#include "billing/U_PesagemJustificativaDivergenciaCarregamento.h"

#include <cmath>
#include <exception>
#include <string>

#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "net/SendMail.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

TF_PesagemJustificativaDivergenciaCarregamento* F_PesagemJustificativaDivergenciaCarregamento = nullptr;

using vcl::Make;

namespace {

std::wstring Largo(const std::string& utf8) {
    std::wstring r;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        uint32_t u = c;
        size_t n = 1;
        if (c >= 0xF0) {
            u = c & 0x07;
            n = 4;
        } else if (c >= 0xE0) {
            u = c & 0x0F;
            n = 3;
        } else if (c >= 0xC0) {
            u = c & 0x1F;
            n = 2;
        }
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k) u = (u << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        r += static_cast<wchar_t>(u);
        i += n;
    }
    return r;
}

}  // namespace

TF_PesagemJustificativaDivergenciaCarregamento::TF_PesagemJustificativaDivergenciaCarregamento(rtl::TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_PesagemJustificativaDivergenciaCarregamento");
    SetCaption("Justificativa Diferença de Peso");
    Position = poScreenCenter;
    ClientWidth = 600;
    ClientHeight = 320;
    ClearOnFree(F_PesagemJustificativaDivergenciaCarregamento);

    B_Gravar = Make<TSpeedButton>(this, ToolBar1, "B_Gravar").Caption("&Gravar").Hint("Gravar Justificativa").ShowHint(true).Size(65, 26);
    B_Gravar->Tag = 0;
    B_Sair->Tag = 1;
    U_KORVA::OrdenaBotoesToolBar(ToolBar1);

    pnlMensagem = Make<TPanel>(this, this, "pnlMensagem").Align(alTop).Set(&TPanel::Height, 40);
    lblMensagem = Make<TLabel>(this, pnlMensagem, "lblMensagem").Align(alClient).FontStyle({fsBold}).FontColor(clRed);
    pnlTitulos = Make<TPanel>(this, this, "pnlTitulos").Align(alTop).Set(&TPanel::Height, 22);
    pnlValores = Make<TPanel>(this, this, "pnlValores").Align(alTop).Set(&TPanel::Height, 22);
    const char* titulos[5] = {"Pesagem Caminhão", "Peso Carregamento", "Diferença", "Limite Maior", "Limite Menor"};
    for (int i = 0; i < 5; ++i) {
        lblTitulo[i] = Make<TLabel>(this, pnlTitulos, "lblTitulo" + std::to_string(i + 1)).Caption(titulos[i]).FontStyle({fsBold});
        lblValor[i] = Make<TLabel>(this, pnlValores, "lblValor" + std::to_string(i + 1));
    }
    lblJustifique =
        Make<TLabel>(this, this, "lblJustifique").Caption("Justifique a diferença para continuar!").Pos(8, 120);
    lblJustificativa = Make<TLabel>(this, this, "lblJustificativa").Caption("Justificativa").Pos(8, 140);
    mmJustificativa = Make<TMemo>(this, this, "mmJustificativa").Bounds(8, 158, 584, 150);
    mmJustificativa->MaxLength = 1020;

    OnShow = rtl::Bind(this, &TF_PesagemJustificativaDivergenciaCarregamento::FormShow);
    OnResize = rtl::Bind(this, &TF_PesagemJustificativaDivergenciaCarregamento::FormResize);
    OnClose = rtl::Bind(this, &TF_PesagemJustificativaDivergenciaCarregamento::FormClose);
    B_Gravar->OnClick = rtl::Bind(this, &TF_PesagemJustificativaDivergenciaCarregamento::B_GravarClick);
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    const TDadosJustificativa& d = dadosJustificativa;
    lblMensagem->SetCaption(d.strMensagem);
    const double valores[5] = {d.pesagem1, d.pesagem2, d.diferenca, d.limiteMaior, d.limiteMenor};
    const char* formatos[5] = {"###,###,##0", "###,###,##0.000", "###,###,##0.000", "###,###,##0", "###,###,##0"};
    for (int i = 0; i < 5; ++i) lblValor[i]->SetCaption(rtl::FormatFloat(formatos[i], valores[i]) + " Kg");
    FormResize(this);
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormResize(rtl::TObject*) {
    const int largura = static_cast<int>(std::lround(ClientWidth / 5.0));
    for (vcl::TLabel** linha : {lblTitulo, lblValor})
        for (int i = 0; i < 5; ++i) {
            linha[i]->Left = i * largura;
            linha[i]->Top = 2;
            linha[i]->Width = i < 4 ? largura : ClientWidth - 4 * largura;
        }
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormClose(rtl::TObject*, vcl::TCloseAction&) {
    lblMensagem->SetCaption("");
    for (vcl::TLabel* l : lblValor) l->SetCaption("");
    mmJustificativa->SetText("");
}

void TF_PesagemJustificativaDivergenciaCarregamento::B_GravarClick(rtl::TObject*) {
    if (rtl::Length(rtl::Trim(mmJustificativa->Text())) < 10) {
        vcl::MessageDlg("A justificativa deverá conter pelo menos 10 (Dez) caracteres!", vcl::mtWarning, {vcl::mbOK}, 0);
        mmJustificativa->SetFocus();
        return;
    }
    try {
        foundation_detail::Consulta q;
        q.Linha("UPDATE /*PRG#8978*/ KORVA_VEN.ROMANEIO SET")
            .Linha("      DATA_LIBERACAO_PESO = SYSDATE,")
            .Linha("      USUARIO_LIBERACAO_PESO = :USUARIO,")
            .Linha("      JUSTIFICATIVA_LIBERACAO_PESO = :JUSTIFICATIVA")
            .Linha("WHERE ID_PESAGEM = :ID_PESAGEM");
        q.ParamByName("USUARIO").SetAsString(dadosJustificativa.usuario);
        q.ParamByName("JUSTIFICATIVA").SetAsString(mmJustificativa->Text());
        q.ParamByName("ID_PESAGEM").SetAsFloat(idPesagem);
        q.ExecSQL();
    } catch (const std::exception& e) {
        vcl::MessageDlg(std::string("Operação Cancelada! Erro ao gravar justificativa. ") + "\r" + e.what(),
                        vcl::mtError, {vcl::mbOK}, 0);
        return;
    }
    // The release is stored: the billing goes on even when the notice then fails.
    SetModalResult(vcl::mrOk);
    EnviaNotificacao();
}

void TF_PesagemJustificativaDivergenciaCarregamento::EnviaNotificacao() {
    TDadosJustificativa& d = dadosJustificativa;
    foundation_detail::Consulta conta;
    conta.Linha("SELECT smtp, pop3, mail_faturamento_saida, senha_faturamento, porta,")
        .Linha("       possui_conexao_segura_ssl, utiliza_autenticacao_servidor")
        .Linha("  FROM KORVA_FIS.EMPRESA")
        .Linha(" WHERE codigo_empresa = :codigo_empresa");
    conta.ParamByName("codigo_empresa").SetAsFloat(d.codigoEmpresa);
    conta.Open();
    if (conta.IsEmpty()) return;

    foundation_detail::Consulta superiores;
    superiores.Linha("SELECT ee.email")
        .Linha("  FROM KORVA_VEN.ENTIDADE_EMAIL ee, KORVA_RH.FUNCIONARIO s,")
        .Linha("       KORVA_RH.FUNCIONARIO_SUBORDINADO fs, KORVA_RH.FUNCIONARIO f")
        .Linha(" WHERE f.username            = trim(:usuario)")
        .Linha("   AND fs.codigo_subordinado = f.codigo_funcionario")
        .Linha("   AND s.codigo_funcionario = fs.codigo_funcionario")
        .Linha("   AND ee.id_entidade = s.id_entidade")
        .Linha("   AND ee.tipo_mail = 'PE'");
    superiores.ParamByName("usuario").SetAsString(d.usuario);
    superiores.Open();
    std::string destinatarios;
    for (; !superiores.Eof(); superiores.Next())
        if (!superiores.FieldByName("email").IsNull()) destinatarios += superiores.FieldByName("email").AsString() + ";";
    if (destinatarios.empty()) return;

    d.strJustificativa = rtl::Trim(mmJustificativa->Text());
    foundation_detail::Consulta corpo;
    corpo.Linha("select 'Em ' || TO_CHAR(:DATA, 'dd/mm/yyyy hh24:mi:ss') || ' o usuário ' || :USUARIO ||")
        .Linha("       ', liberou para faturamento o romaneio ' || :ROMANEIO ||")
        .Linha("       ' que apresenta uma diferença de pesagem no Balanção de ' || TO_CHAR(:DIFERENCA, '999999D999') ||")
        .Linha("       ' kg. ' || CHR(13) || CHR(13) ||")
        .Linha("       'Peso Balanção:     ' || TO_CHAR(:BALANCAO, '999999') || ' kg ' || CHR(13) ||")
        .Linha("       'Peso Carregamento: ' || TO_CHAR(:CARREGAMENTO, '999999D999') || ' kg ' || CHR(13) || CHR(13) ||")
        .Linha("       'Justificativa da liberação: ' || :JUSTIFICATIVA || CHR(13) || CHR(13) ||")
        .Linha("       'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  ' ||")
        .Linha("       '\"Relatório de Divergências Balanção X Carregamento\"' corpo from dual");
    corpo.ParamByName("DATA").SetAsDateTime(U_KORVA::RetornaDataServidor());
    corpo.ParamByName("USUARIO").SetAsString(d.usuario);
    corpo.ParamByName("ROMANEIO").SetAsString(d.romaneio);
    corpo.ParamByName("DIFERENCA").SetAsFloat(d.diferenca);
    corpo.ParamByName("BALANCAO").SetAsFloat(d.pesagem1);
    corpo.ParamByName("CARREGAMENTO").SetAsFloat(d.pesagem2);
    corpo.ParamByName("JUSTIFICATIVA").SetAsString(d.strJustificativa);
    corpo.Open();

    const std::string assunto = "Liberação Romaneio " + d.romaneio + " com divergência de peso";
    auto texto = [&](const char* campo) { return conta.FieldByName(campo).AsString(); };
    auto numero = [&](const char* campo) {
        return conta.FieldByName(campo).IsNull() ? 0 : static_cast<int>(conta.FieldByName(campo).AsFloat());
    };
    const std::string remetente = texto("mail_faturamento_saida");
    const std::string senha = texto("senha_faturamento");
    net::sendmail::Enviar(texto("smtp"), numero("pop3"), remetente, 1, 0, "text/plain",
                          numero("possui_conexao_segura_ssl"), numero("utiliza_autenticacao_servidor"),
                          Largo(corpo.FieldByName("corpo").AsString()), "", assunto, destinatarios, "", remetente, senha,
                          remetente, numero("porta"), texto("smtp"), senha);
}
