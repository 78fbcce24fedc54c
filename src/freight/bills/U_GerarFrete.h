#pragma once
// "Gerar Frete": the road freight bills of a loading list generated from the
// invoices selected in the invoiced-notes screen, after the clerk confirms
// the sender, price, cargo nature, carrier, payer and observation.
#include <string>

#include "foundation/C_Form.h"
#include "foundation/aberturas/Fretes.h"
#include "vcl/Keys.h"

namespace db {
class TQuery;
}
namespace vcl {
class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TRadioGroup;
class TSpeedButton;
class TWinControl;
}  // namespace vcl
class TNumEdit;

class TF_GerarFrete : public TF_Single_Form {
    VCL_CLASS(TF_GerarFrete, TF_Single_Form)
public:
    explicit TF_GerarFrete(rtl::TComponent* AOwner);

    // Set by the opener before the show.
    Aberturas::TContextoGerarFrete Contexto;

    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_TotaisNota = nullptr;
    db::TQuery* Q_FretePedido = nullptr;

    vcl::TGroupBox* GroupBox1 = nullptr;  // "Remetente"
    TNumEdit* NumEdit1 = nullptr;
    vcl::TSpeedButton* b_Entidade_Remetente = nullptr;
    vcl::TLabel* L_Remetente = nullptr;
    vcl::TLabel* L_UF = nullptr;

    vcl::TGroupBox* GroupBox2 = nullptr;  // "Composição do Frete", manual
    vcl::TRadioGroup* DedureRadioGroup1 = nullptr;  // "Pago" / "A Pagar"
    TNumEdit* NumEdit2 = nullptr;                    // "Preço Frete"
    vcl::TSpeedButton* B_Cidade_Destino = nullptr;
    vcl::TLabel* L_PrecoFrete = nullptr;
    vcl::TLabel* L_TipoFrete = nullptr;
    TNumEdit* NumEdit6 = nullptr;  // "Valor / Tonelada"
    TNumEdit* NumEdit3 = nullptr;  // "Natureza Carga"
    vcl::TSpeedButton* B_NaturezaCarga = nullptr;
    vcl::TLabel* L_NaturezaCarga = nullptr;
    TNumEdit* NumEdit4 = nullptr;  // "Peso Notas"
    TNumEdit* NumEdit7 = nullptr;  // "Qtde Itens"
    TNumEdit* NumEdit5 = nullptr;  // "Considerar Peso"
    vcl::TEdit* Edit1 = nullptr;   // "Transportadora"
    vcl::TSpeedButton* b_transportadora = nullptr;
    vcl::TLabel* L_Transportadora = nullptr;

    vcl::TGroupBox* GroupBox3 = nullptr;  // "Composição do Frete", automatic
    vcl::TRadioGroup* cxRadioGroup1 = nullptr;  // "Carne" / "Farinha" / "Sebo"
    TNumEdit* NumEdit9 = nullptr;
    vcl::TSpeedButton* SpeedButton4 = nullptr;
    vcl::TLabel* L_NaturezaCarga2 = nullptr;

    vcl::TGroupBox* GroupBox4 = nullptr;  // "Observações"
    vcl::TMemo* Memo1 = nullptr;
    vcl::TSpeedButton* B_InsereObservacao = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;  // subcontract observation
    vcl::TSpeedButton* B_GerarFrete = nullptr;   // "Gerar Frete"

    double CalculaFreteAutomatico = 0;

    void FormShow(rtl::TObject* Sender);
    void NumEdit1Exit(rtl::TObject* Sender);
    void NumEdit2Exit(rtl::TObject* Sender);
    void NumEdit3Exit(rtl::TObject* Sender);
    void NumEdit9Exit(rtl::TObject* Sender);
    void Edit1Exit(rtl::TObject* Sender);
    void b_Entidade_RemetenteClick(rtl::TObject* Sender);
    void B_Cidade_DestinoClick(rtl::TObject* Sender);
    void B_NaturezaCargaClick(rtl::TObject* Sender);
    void SpeedButton4Click(rtl::TObject* Sender);
    void b_transportadoraClick(rtl::TObject* Sender);
    void B_InsereObservacaoClick(rtl::TObject* Sender);
    void SpeedButton2Click(rtl::TObject* Sender);
    void B_GerarFreteClick(rtl::TObject* Sender);

    // The integer part of Valor plus its fraction rounded at Decimal places
    // (halves to even).
    static double Truncar(int Decimal, double Valor);

private:
    // Adds the invoice's item weight and quantity.
    void TotaisNota(double nota, double& peso, double& itens);
    void ModoAutomatico();
    void ModoManual();
    void Remetente();
    void Natureza(TNumEdit* campo, vcl::TLabel* rotulo);
    void PesquisaNatureza(TNumEdit* campo);
    double aceita_obs_subcontrato_ = 0;
    double precoAceito_ = 0;  // the price the price field's exit last took
    std::string razao_transportadora_;
};

extern TF_GerarFrete* F_GerarFrete;
