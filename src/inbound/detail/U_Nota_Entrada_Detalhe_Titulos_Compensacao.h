#pragma once
// "Adicionar Títulos a Receber": the partner's open receivables, chosen to
// be offset against the inbound note's new payable title.
#include "foundation/C_Form.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TGroupBox;
class TSpeedButton;
}  // namespace vcl

class TF_Nota_Entrada_Detalhe_Titulos_Compensacao : public TF_Single_Form {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Titulos_Compensacao, TF_Single_Form)
public:
    explicit TF_Nota_Entrada_Detalhe_Titulos_Compensacao(rtl::TComponent* AOwner);

    double vSequencialNotaEntrada = 0;
    bool InseriuCompensacao = false;

    // :CODIGO_CLIENTE, :CODIGO_EMPRESA, :MOEDA, :SEQUENCIAL_NOTA_ENTRADA;
    // cached, nothing is written through it.
    db::TQuery* Q_Titulo_Compensacao = nullptr;
    db::TDataSource* DS_Titulo_Compensacao = nullptr;
    vcl::TSpeedButton *btnAdiciona = nullptr, *b_MarcarTodos = nullptr, *b_DesmarcarTodos = nullptr,
                      *b_InverterSelecao = nullptr;
    vcl::TGroupBox* grbTitulos = nullptr;
    vcl::TcxGrid* grdTitulo = nullptr;
    vcl::TcxGridDBTableView* view_Titulo = nullptr;
    vcl::TcxGridDBColumn* view_TituloSELECIONADO = nullptr;

    // The candidates of the partner, company and currency (0: any).
    void Abre(const rtl::Variant& CodigoCliente, const rtl::Variant& CodigoEmpresa, const rtl::Variant& Moeda);

    void FormShow(rtl::TObject* Sender);
    void btnAdicionaClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void b_MarcarTodosClick(rtl::TObject* Sender);
    void b_DesmarcarTodosClick(rtl::TObject* Sender);
    void b_InverterSelecaoClick(rtl::TObject* Sender);
    void Q_Titulo_CompensacaoBeforeOpen(db::TDataSet& DataSet);
    void Q_Titulo_CompensacaoAfterOpen(db::TDataSet& DataSet);
    void marcaTitulos(int Valor);
    void inverteSelecaoTitulos();
    int contaTitulosSelecionados();

private:
    // Each row of the grid in view order, the list on it, position and
    // controls restored afterwards.
    template <class F>
    void PercorreTitulos(F&& fn);
};

extern TF_Nota_Entrada_Detalhe_Titulos_Compensacao* F_Nota_Entrada_Detalhe_Titulos_Compensacao;
