#pragma once
// "Liquidação de Títulos": the settlement screen of receivable titles. The
// search panel finds the open titles ("Títulos Pendentes"); "&Baixar" writes
// them off with the type in the type box; "Títulos Liquidados" lists the
// settlements of a period with the titles of the current one below.
//
// The screen owns the datasets the receipt screens and the values dialog
// bind to: the work rows of the write-off in progress (Q_Recebimento_Titulo
// over the work table WORK_RECEBIMENTO, which the screen creates in the
// connected user's own schema), the bank movement and the cheques.
//
// Sources: U_Recebimento_Titulo.cpp (layout, search, lists, work-row post),
// U_Recebimento_Titulo_Baixa.cpp (the write-off), U_Recebimento_Titulo_Cheques.cpp
// (the cheques of a write-off), U_Recebimento_Titulo_Cancelamento.cpp (changes
// and cancellations of stored settlements), U_Recebimento_Titulo_Banco and
// U_Recebimento_Titulo_Cheque (the receipts through a bank and by cheque),
// U_Recebimento_Titulo_Conversao (the conversion of titles).
#include <functional>
#include <string>
#include <vector>

#include "foundation/C_Form.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TColumn;
class TComboBox;
class TcxDateEdit;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TTabSheet;
class TToolBar;
}  // namespace vcl

class TF_Recebimento_Titulo;

namespace U_Recebimento_Titulo {
// The screen in its normal mode, shown modally and released on closing.
void LiquidacaoTitulos();
// The open-titles statement of return mode: the screen's own, with a
// :LOCAL of 0 taking every local company. The return's caller hands it to
// the screen as `sql_titulo_devolucao`.
std::string TitulosAbertosDevolucao();
}  // namespace U_Recebimento_Titulo

class TF_Recebimento_Titulo : public TF_Single_Form {
    VCL_CLASS(TF_Recebimento_Titulo, TF_Single_Form)
public:
    explicit TF_Recebimento_Titulo(rtl::TComponent* AOwner);

    // ---- datasets -------------------------------------------------------------------------
    db::TQuery* Q_Titulo_Aberto = nullptr;  // the pending titles
    db::TDataSource* DS_Titulo_Aberto = nullptr;
    db::TQuery* Q_Recebimento_Titulo = nullptr;  // the work rows of the write-off
    db::TDataSource* DS_Recebimento_Titulo = nullptr;
    db::TUpdateSQL* Upd_Recebimento_Titulo = nullptr;   // WORK_RECEBIMENTO
    db::TUpdateSQL* Upd_Recebimento_Titulo2 = nullptr;  // a bank movement's titles
    db::TUpdateSQL* Upd_Recebimento_Titulo3 = nullptr;  // a cheque's titles
    db::TUpdateSQL* Upd_Recebimento_Titulo4 = nullptr;  // a title settlement
    db::TQuery* Q_Movimento = nullptr;  // the bank movement being written
    db::TDataSource* DS_Movimento = nullptr;
    db::TUpdateSQL* Upd_Movimento = nullptr;
    db::TQuery* Q_Cheque_Pre = nullptr;  // the cheques of the write-off
    db::TDataSource* DS_Cheque_Pre = nullptr;
    db::TUpdateSQL* UpdateSQL3 = nullptr;
    db::TQuery* Q_Soma_Liquido = nullptr;  // what a movement still carries
    db::TQuery* Q_Local = nullptr;         // "&Local"
    db::TDataSource* DS_Local = nullptr;
    db::TQuery* Q_Empresa = nullptr;  // "&Empresa", with 0 "<Todas>"
    db::TDataSource* DS_Empresa = nullptr;
    db::TQuery* Q_Tipo_Baixa = nullptr;  // type filter of the settled list
    db::TDataSource* DS_Tipo_Baixa = nullptr;
    db::TQuery* Q_Baixa = nullptr;  // the settled list
    db::TDataSource* DS_Baixa = nullptr;
    // The titles of the current settlement, one query per kind of row.
    db::TQuery* Q_Recebimento_Fatura = nullptr;
    db::TQuery* Q_Recebimento = nullptr;
    db::TQuery* Q_Recebimento_Titulo_Cheque = nullptr;
    db::TQuery* Q_Recebimento_Conversao = nullptr;
    db::TDataSource* DS_Detalhe_Baixa = nullptr;

    // ---- controls -------------------------------------------------------------------------
    vcl::TSpeedButton* b_detalhes = nullptr;
    vcl::TPanel* Panel_Pesquisa = nullptr;
    vcl::TPopupMenu* PopupMenu1 = nullptr;  // "Executa Consulta" of the search panel
    vcl::TMenuItem* ExecutaConsulta1 = nullptr;
    vcl::TDBLookupComboBox* DBLookupComboBox1 = nullptr;  // "&Local"
    vcl::TDBLookupComboBox* DBLookupComboBox2 = nullptr;  // "&Empresa"
    vcl::TComboBox* ComboBox1 = nullptr;                  // "&Critério"
    vcl::TEdit* Edit1 = nullptr;                          // title key
    vcl::TPopupMenu* PopupMenu2 = nullptr;
    vcl::TMenuItem* InsereTitulos1 = nullptr;
    vcl::TEdit* Edit4 = nullptr;  // title number or bar code
    vcl::TPopupMenu* PopupMenu4 = nullptr;
    vcl::TMenuItem* InsereTtulos1 = nullptr;
    vcl::TLabel* Label_Cliente = nullptr;
    vcl::TEdit* Edit2 = nullptr;  // customer or agent code
    vcl::TSpeedButton* b_cliente = nullptr;
    vcl::TLabel* Label_NomeCliente = nullptr;
    vcl::TLabel* Label_Mes = nullptr;
    vcl::TEdit* Edit_Mes = nullptr;  // "Mês &Vencimento"
    vcl::TcxDateEdit* DataInicial = nullptr;
    vcl::TcxDateEdit* DataFinal = nullptr;
    vcl::TSpeedButton* b_executa = nullptr;
    vcl::TcxDateEdit* DataBase = nullptr;  // "Da&ta Base"

    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* TabPendentes = nullptr;
    vcl::TEdit* Edit3 = nullptr;  // "T&ipo Baixa"
    vcl::TSpeedButton* b_tipobaixa = nullptr;
    vcl::TLabel* Label_TipoBaixa = nullptr;
    vcl::TSpeedButton* b_baixar = nullptr;
    vcl::TDBGrid* DBGrid3 = nullptr;  // pending titles

    vcl::TTabSheet* TabLiquidados = nullptr;
    vcl::TPopupMenu* PopupMenu5 = nullptr;
    vcl::TMenuItem* MenuItem1 = nullptr;  // "&Sair"
    vcl::TMenuItem* MenuItem2 = nullptr;  // "Executa Consulta"
    vcl::TcxDateEdit* DataInicialBaixa = nullptr;
    vcl::TcxDateEdit* DataFinalBaixa = nullptr;
    vcl::TDBLookupComboBox* DBLookupComboBox3 = nullptr;  // "Tipo Baixa"
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TGroupBox* GroupMovimento = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;  // the settled list
    vcl::TSpeedButton* B_Cancelar = nullptr;  // "C&ancelar"
    vcl::TSpeedButton* B_Imprime = nullptr;
    vcl::TGroupBox* GroupDetalhes = nullptr;
    vcl::TDBGrid* DBGrid2 = nullptr;  // the current settlement's titles
    vcl::TSpeedButton* B_Cancelar_Titulo = nullptr;  // "Ca&ncelar"
    vcl::TSpeedButton* B_Modifica = nullptr;
    vcl::TLabel* Label_ValorTotal = nullptr;
    vcl::TLabel* Label_Quantidade = nullptr;

    // ---- state ----------------------------------------------------------------------------
    std::string sql_anterior;
    std::string sql_anterior_titulo;
    std::string sql_anterior_cheque;
    std::string clausula_in_titulo;
    rtl::TDateTime v_data_base = 0;
    std::string v_tipo_baixa;
    double v_total_cheques_inserido = 0;
    int permite_cancelar = 0;
    bool devolucao = false;
    bool devolucao_integral = false;
    // Return mode: the return screen's open-titles statement, which the
    // search uses in place of the screen's own (set by the caller).
    std::string sql_titulo_devolucao;

    // Re-runs the pending-titles query.
    void Reativa_Sql();
    // After a receipt screen's OK: the search button is pressed where the
    // criterion shows it; by key, number or bar code, which have none, the
    // list is read again as it stands.
    void PesquisaAposRecebimento();
    // The company of the mode: "&Local", in return mode the local company of
    // the current pending title.
    int EmpresaLocal() const;
    // The ledger account key of an account number among the accounts of the
    // company and its branches; Null when there is none.
    static rtl::Variant ChaveConta(const rtl::Variant& conta, int empresa);
    // The condition limiting accounts to the company and its branches.
    static std::string CondicaoEmpresaConta(int empresa);

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void ComboBox1Change(rtl::TObject* Sender);
    void Edit1Exit(rtl::TObject* Sender);
    void InsereTitulos1Click(rtl::TObject* Sender);
    void Edit4Exit(rtl::TObject* Sender);
    void InsereTtulos1Click(rtl::TObject* Sender);
    void b_executaClick(rtl::TObject* Sender);
    void ExecutaConsulta1Click(rtl::TObject* Sender);
    void Edit_MesExit(rtl::TObject* Sender);
    void Edit2Exit(rtl::TObject* Sender);
    void b_clienteClick(rtl::TObject* Sender);
    void DataBaseEnter(rtl::TObject* Sender);
    void DataBaseExit(rtl::TObject* Sender);
    void DBLookupComboBox1CloseUp(rtl::TObject* Sender);
    void Edit3Exit(rtl::TObject* Sender);
    void b_tipobaixaClick(rtl::TObject* Sender);
    void PageControl1Change(rtl::TObject* Sender);
    void SpeedButton1Click(rtl::TObject* Sender);
    void MenuItem2Click(rtl::TObject* Sender);
    void b_detalhesClick(rtl::TObject* Sender);
    void DBGrid3DblClick(rtl::TObject* Sender);
    void b_baixarClick(rtl::TObject* Sender);

private:
    void CriaConsultas();
    void CriaPesquisa();
    void CriaAbas();
    void LigaEventos();
    // One title found by key, number or bar code joins the list.
    void AdicionaTitulo(vcl::TEdit* caixa, const std::string& condicao, const rtl::Variant& valor,
                        const char* mensagem);
    void AbreTitulosPorLista();
    void Q_Titulo_AbertoAfterOpen(db::TDataSet& ds);
    void Q_BaixaAfterOpen(db::TDataSet& ds);
    void Q_BaixaAfterScroll(db::TDataSet& ds);
    void Q_Recebimento_TituloBeforePost(db::TDataSet& ds);
    void Q_MovimentoAfterInsert(db::TDataSet& ds);
    void ParametrosTitulos(db::TQuery& q);
    // The type box's check: false when the write-off may not go on.
    bool TipoValido();
    bool DataFocada(rtl::TObject* foco) const;
    // The toolbar takes no focus: the base date, key or number typed and not
    // left is left here, so that the list is priced at that date, or holds
    // that title under the cursor, before the write-off.
    void SaiDaCaixaFocada();
    // The keys of the chosen pending titles; the cursor stays where it is.
    std::vector<rtl::Variant> TitulosEscolhidos();
    // Runs `reabre`, which reads the pending list again, and chooses again
    // the titles that were chosen; the cursor goes back to its title.
    void ReabreMantendoEscolha(const std::function<void()>& reabre);

    // Write-off (U_Recebimento_Titulo_Baixa.cpp).
    struct Parametros;
    bool LeParametros(Parametros& p);
    void PreparaLinha(const Parametros& p, bool zerada);
    void ReabreTrabalho(const std::string& filtro);
    void BaixaDireta(const Parametros& p);

public:
    // Cheques of the write-off (U_Recebimento_Titulo_Cheques.cpp): the list
    // reopened for the base date above a key no cheque has yet.
    void AbreCheques();
    void Q_Cheque_PreBeforeInsert(db::TDataSet& ds);
    void Q_Cheque_PreAfterInsert(db::TDataSet& ds);
    void Q_Cheque_PreBeforePost(db::TDataSet& ds);
    void Q_Cheque_PreAfterOpen(db::TDataSet& ds);

    // Stored settlements (U_Recebimento_Titulo_Cancelamento.cpp): "&Modifica",
    // "C&ancelar", "Ca&ncelar" and "Im&prime" of the settled tab.
    void b_modificaClick(rtl::TObject* Sender);
    void b_cancelarClick(rtl::TObject* Sender);
    void SpeedButton2Click(rtl::TObject* Sender);
    void B_ImprimeClick(rtl::TObject* Sender);

private:
    void LigaCheques();
    void LigaCancelamentos();
    std::string SqlLiquidacao(const char* tabela) const;
    void ReabreBaixas();
};
extern TF_Recebimento_Titulo* F_Recebimento_Titulo;
