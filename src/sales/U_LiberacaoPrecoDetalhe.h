#pragma once
// "Detalhes da Liberação de Preço": one price release entered or changed on
// the holder's release row. Its code edits look up and validate customer,
// representative, price table, payment condition and product, suggest the
// customer's table and condition and show the commercial agreement; opened
// from an order item it takes the order's data and locks it.
#include <string>
#include <vector>

#include "rtl/DateTime.h"
#include "vcl/UiTypes.h"
#include "sales/C_LiberacaoPrecoDetalhe.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TCheckBox;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBText;
class TGroupBox;
class TLabel;
class TPanel;
class TSpeedButton;
class TWinControl;
class TcxDBCheckBox;
}  // namespace vcl

class TF_LiberacaoPreco;

// What the order screen hands to the dialog for one order item.
struct TLiberacaoTelaPedido {
    double CODIGO_CLIENTE = 0;        // the customer's entity code
    double CODIGO_EMPRESA = 0;
    double CODIGO_REPRESENTANTE = 0;  // the representative's entity code
    double SEQUENCIAL_TABELA_PRECO = 0;
    std::string NUMERO_TABELA;
    double CODIGO_PRODUTO = 0;
    double PRECO_ANTERIOR = 0;
    double PRECO_LIBERADO = 0;
    rtl::TDateTime DATA;
    double COMISSAO = 0;
    double ALTERA_COMISSAO = 0;
    double PRECO_CUSTO_ANTERIOR = 0;
    double PRECO_CUSTO_LIBERADO = 0;
    double ALTERA_PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
    double LIBERADO_PRECO_FORA_ALCADA = 0;
    double PESO_MINIMO_LIBERACAO = 0;
    double SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    std::string CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
};

class TF_LiberacaoPrecoDetalhe : public TCF_LiberacaoPrecoDetalhe {
    VCL_CLASS(TF_LiberacaoPrecoDetalhe, TCF_LiberacaoPrecoDetalhe)
public:
    // Segurador: the holder whose release row it edits (also its owner).
    TF_LiberacaoPrecoDetalhe(rtl::TComponent* AOwner, TF_LiberacaoPreco& Segurador);

    vcl::TPanel* Panel1 = nullptr;
    vcl::TPanel* Panel2 = nullptr;  // the expected quantity
    vcl::TPanel* Panel3 = nullptr;
    vcl::TDBEdit* DBEdit1 = nullptr;  // customer
    vcl::TDBText* DBText1 = nullptr;
    vcl::TSpeedButton* SpeedButton8 = nullptr;
    vcl::TDBEdit* DBEdit2 = nullptr;  // product
    vcl::TDBText* DBText2 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TDBEdit* DBEdit3 = nullptr;  // representative
    vcl::TDBText* DBText3 = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;
    vcl::TDBDateEdit* DedureDBDateTimeEdit1 = nullptr;
    vcl::TDBEdit* DBEdit5 = nullptr;  // price table
    vcl::TDBText* DBText5 = nullptr;
    vcl::TSpeedButton* SpeedButton3 = nullptr;
    vcl::TDBEdit* DBEdit6 = nullptr;  // payment condition
    vcl::TDBText* DBText6 = nullptr;
    vcl::TSpeedButton* SpeedButton4 = nullptr;
    vcl::TDBCheckBox* ckhLiberarRede = nullptr;
    vcl::TDBEdit* DBEdit9 = nullptr;  // expected quantity
    vcl::TDBText* DBText4 = nullptr;  // table price
    vcl::TLabel* lblPrecoLiberado = nullptr;
    vcl::TDBEdit* DBEdit4 = nullptr;  // released price
    vcl::TDBEdit* DBEdit7 = nullptr;  // commission
    vcl::TDBCheckBox* DedureDBCheckBox1 = nullptr;
    vcl::TDBText* DBText8 = nullptr;
    vcl::TDBEdit* DBEdit8 = nullptr;  // released cost price
    vcl::TcxDBCheckBox* cxDBCheckBox1 = nullptr;
    vcl::TDBCheckBox* DBChk_VendaLiberada = nullptr;
    vcl::TDBText* DBText7 = nullptr;  // releasing user
    vcl::TGroupBox* gbAcordoComercial = nullptr;
    vcl::TLabel* dblblDescontoFixo = nullptr;
    vcl::TLabel* lblVlrValorTabela = nullptr;
    vcl::TCheckBox* chkDescontoAcrescido = nullptr;

    db::TQuery* Q_Entidade = nullptr;
    db::TQuery* qryAcordoComercial = nullptr;

    bool CondicaoAtiva = false;
    bool Ativo = false;
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;

    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void DBEdit1Exit(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void DBEdit3Exit(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void DBEdit5Exit(rtl::TObject* Sender);
    void DBEdit6Exit(rtl::TObject* Sender);
    void DBEdit9Exit(rtl::TObject* Sender);
    void DedureDBDateTimeEdit1Exit(rtl::TObject* Sender);
    void DedureDBCheckBox1Click(rtl::TObject* Sender);
    void cxDBCheckBox1Click(rtl::TObject* Sender);
    void SpeedButton1Click(rtl::TObject* Sender);
    void SpeedButton2Click(rtl::TObject* Sender);
    void SpeedButton3Click(rtl::TObject* Sender);
    void SpeedButton4Click(rtl::TObject* Sender);
    void SpeedButton8Click(rtl::TObject* Sender);

    void AtivaCondicaoPagamento(bool Ativa);
    void ExigeQuantidadePrevista(bool Exige);
    void PreencheDadosPedido();
    void SugereTabelaCondicao();
    void SugereTabelaPreco();
    void SugereCondicaoPagamento();
    void CarregaAcordoComercial();
    void MostraValorTabela();

    // The table varies by quantity: the table price is read at the
    // expected quantity.
    bool VariaPorQuantidade() const { return variaPorQuantidade_; }

private:
    TF_LiberacaoPreco& Holder;
    bool variaPorQuantidade_ = false;

    void Abre(rtl::TObject* Sender);  // the opening, run by FormShow
    db::TDataSet* Liberacao() const;
    bool Editando() const;
    void Edita();
    // The lookup of a code edit: the chosen value written and the exit run.
    void Pesquisa(vcl::TDBEdit* Edit, const char* Campo, const std::string& Sql, int ResultField, int DefaultField,
                  int DefaultOperator, void (TF_LiberacaoPrecoDetalhe::*Saida)(rtl::TObject*));
    // The representative's or customer's exit: code, name and active entity.
    void ValidaEntidade(vcl::TDBEdit* Edit, const char* CampoEntidade, const char* Tabela, const char* CampoCodigo,
                        const char* CampoNome, const char* NaoCadastrado, const char* Inativo, bool IgnoraZero);
    void AlteraSwitch(bool Marcado, vcl::TDBEdit* Edit, const char* Campo, bool Foca);
    void AtualizaPrecoTabela();
    [[noreturn]] void Recusa(const std::string& Mensagem, vcl::TMsgDlgType Tipo, vcl::TWinControl* Foco);
};
