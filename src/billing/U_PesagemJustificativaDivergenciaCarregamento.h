#pragma once
// "Justificativa Diferença de Peso": the written reason for releasing a
// weight divergence. "&Gravar" marks every loading list of the weighing as
// released and tells the releasing user's superiors by e-mail.
#include <string>

#include "foundation/C_Form5.h"
#include "rtl/DateTime.h"

namespace vcl {
class TLabel;
class TMemo;
class TPanel;
class TSpeedButton;
}  // namespace vcl

struct TDadosJustificativa {
    double codigoEmpresa = 0;
    char tipo = 'P';
    double idPesagem = 0;
    double pesagem1 = 0;  // the weighing's net weight
    double pesagem2 = 0;  // what was loaded
    double diferenca = 0;
    double limiteMenor = 0;
    double limiteMaior = 0;
    std::string romaneio;  // the loading-list numbers of the weighing
    rtl::TDateTime ultimaPesagem;
    std::string placa;
    std::string strMensagem;
    std::string usuario;  // the user who releases
    std::string strJustificativa;
};

class TF_PesagemJustificativaDivergenciaCarregamento : public TF_Single_Form5 {
    VCL_CLASS(TF_PesagemJustificativaDivergenciaCarregamento, TF_Single_Form5)
public:
    explicit TF_PesagemJustificativaDivergenciaCarregamento(rtl::TComponent* AOwner);

    vcl::TSpeedButton* B_Gravar = nullptr;  // "&Gravar"
    vcl::TPanel* pnlMensagem = nullptr;
    vcl::TLabel* lblMensagem = nullptr;
    vcl::TPanel* pnlTitulos = nullptr;
    vcl::TPanel* pnlValores = nullptr;
    vcl::TLabel* lblTitulo[5] = {};
    vcl::TLabel* lblValor[5] = {};
    vcl::TLabel* lblJustifique = nullptr;  // "Justifique a diferença para continuar!"
    vcl::TLabel* lblJustificativa = nullptr;
    vcl::TMemo* mmJustificativa = nullptr;

    TDadosJustificativa dadosJustificativa;
    char tipoJustificativa = 'P';
    double idPesagem = 0;

    void FormShow(rtl::TObject* Sender);
    void FormResize(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void B_GravarClick(rtl::TObject* Sender);

    // The superiors' e-mail of the release; skipped without mail settings
    // or recipients. Its delivery is not checked.
    void EnviaNotificacao();
};

extern TF_PesagemJustificativaDivergenciaCarregamento* F_PesagemJustificativaDivergenciaCarregamento;
