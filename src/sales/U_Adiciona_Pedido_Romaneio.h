#pragma once
// "Adiciona Pedido ao Romaneio": the approved orders that may still be
// loaded on the left, the loading list being built on the right; orders
// move in and out one by one or all at once, every move written at once,
// the loading order is set and moved, and the finished list is released
// to expedition. The loading-sequence variant shares all of it and differs
// where its flag says (shared loading orders, cost objects, looser
// meat-trader rules, expedited orders spared, no closing with a list shown).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foundation/C_Form5.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TCheckBox;
class TColumn;
class TDateTimePicker;
class TDBGrid;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
class TRadioGroup;
}  // namespace vcl

class TF_DigitacaoPedido;

class TF_AdicionaPedidoRomaneio : public TF_Single_Form5 {
    VCL_CLASS(TF_AdicionaPedidoRomaneio, TF_Single_Form5)
public:
    explicit TF_AdicionaPedidoRomaneio(rtl::TComponent* AOwner);

    // ---- controls ------------------------------------------------------------
    vcl::TSpeedButton* b_enviar = nullptr;
    vcl::TSpeedButton* b_Romaneio = nullptr;
    vcl::TPanel* pnlTopo = nullptr;
    vcl::TLabel* lblObservacoes = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TCheckBox* chkMeusPedidos = nullptr;  // not in the loading-sequence variant
    vcl::TRadioGroup* rdgNomeSocialRazaoSocial = nullptr;
    vcl::TCheckBox* CHK_FiltroData = nullptr;
    vcl::TDateTimePicker* EDT_DataInicial = nullptr;
    vcl::TDateTimePicker* EDT_DataFinal = nullptr;
    vcl::TSpeedButton* B_Filtrar = nullptr;
    vcl::TGroupBox* gbPedidos = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TPanel* pnlSetas = nullptr;
    vcl::TSpeedButton* b_Adiciona_Todos = nullptr;
    vcl::TSpeedButton* b_Adiciona = nullptr;
    vcl::TSpeedButton* b_Remove_Todos = nullptr;
    vcl::TSpeedButton* b_Remove = nullptr;
    vcl::TGroupBox* gbRomaneio = nullptr;
    vcl::TDBGrid* DBGrid2 = nullptr;
    vcl::TPanel* pnlOrdem = nullptr;
    vcl::TSpeedButton* b_Sobe = nullptr;
    vcl::TSpeedButton* b_Desce = nullptr;
    vcl::TPanel* pnlRodape = nullptr;
    vcl::TLabel* lblQuantidade = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TLabel* lblPeso = nullptr;
    vcl::TLabel* Label5 = nullptr;

    // ---- datasets --------------------------------------------------------------
    db::TQuery* Q_Pedidos = nullptr;
    db::TDataSource* DS_Pedidos = nullptr;
    db::TQuery* Q_PedidosEquipe = nullptr;
    db::TQuery* Q_PedidosRegiao = nullptr;
    db::TQuery* Q_PedidoEquipeFiltroData = nullptr;
    db::TQuery* Q_PedidoRegiaoFiltroData = nullptr;
    db::TQuery* Q_Pedido_Romaneio = nullptr;
    db::TDataSource* DS_Pedido_Romaneio = nullptr;
    db::TQuery* Q_OrdemCarregamento = nullptr;
    db::TQuery* Q_Dovozeda = nullptr;
    db::TQuery* Q_VerificaRoteirizacao = nullptr;
    db::TQuery* Q_Inverte_Ordem = nullptr;  // not in the loading-sequence variant

    // ---- fields -----------------------------------------------------------------
    std::string FSQLRomaneio;
    bool FIsRegiao = false;
    bool FIsEquipe = false;
    double sequencial_pedido = 0;
    std::string clausula_in;
    std::string sequencial_romaneio;
    int codigo_empresa = 0;
    int ordem = 0;
    int ordem_carregamento = 0;
    int count = 0;
    bool existe_romaneio = false;
    std::string vFiltro_digitacao_pedido;
    std::array<double, 1001> sequencialPedidosIncluir{};  // 1-based, as the include step reads it

    // ---- handlers ------------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormResize(rtl::TObject* Sender);
    void FormCloseQuery(rtl::TObject* Sender, bool& CanClose);
    void b_AdicionaClick(rtl::TObject* Sender);
    void b_Adiciona_TodosClick(rtl::TObject* Sender);
    void b_RemoveClick(rtl::TObject* Sender);
    void b_Remove_TodosClick(rtl::TObject* Sender);
    void b_SobeClick(rtl::TObject* Sender);
    void b_DesceClick(rtl::TObject* Sender);
    void b_enviarClick(rtl::TObject* Sender);
    void b_RomaneioClick(rtl::TObject* Sender);
    void chkMeusPedidosClick(rtl::TObject* Sender);
    void CHK_FiltroDataClick(rtl::TObject* Sender);
    void B_FiltrarClick(rtl::TObject* Sender);
    void DBGrid1TitleClick(vcl::TColumn* Column);
    void DBGrid2TitleClick(vcl::TColumn* Column);
    void rdgNomeSocialRazaoSocialClick(rtl::TObject* Sender);
    void Q_PedidosBeforeOpen(db::TDataSet& DataSet);
    void Q_PedidosAfterOpen(db::TDataSet& DataSet);
    void Q_Pedido_RomaneioAfterOpen(db::TDataSet& DataSet);
    void Q_Pedido_RomaneioAfterScroll(db::TDataSet& DataSet);

    // ---- own routines ------------------------------------------------------------------
    // Creates the list for the order current in the left grid, or lets the
    // user choose an existing one; false when the choice was cancelled.
    bool geraNovoRomaneio();
    rtl::Variant retornaObjetoCustoPedido(double Pedido);
    // The include step over the first `Quantidade` keys; the variant also
    // writes `Ordem` as every attached order's loading order.
    void incluiPedidosRomaneio(int Quantidade, const std::array<double, 1001>& Pedidos, const std::string& Clausula,
                               const std::string& Romaneio);
    void incluiPedidosRomaneio(int Quantidade, int Ordem, const std::array<double, 1001>& Pedidos,
                               const std::string& Clausula, const std::string& Romaneio);
    void validaObjetoCustoRomaneio(const std::string& Clausula, const std::string& Romaneio);
    void atualizaOrdemCarregamento(double Pedido, int Ordem);
    void habilitaBotaoRomaneio();
    void validaRomaneioRoteirizado(const std::string& Romaneio);
    void habilitaBotoesRoteirizacao(const std::string& Romaneio);
    // `fimDaCaixa`: the period ends on the order list's final date box, not
    // on its last search (">>" on a shown list).
    void parametrizaPedidos(bool fimDaCaixa = false);
    void ajustaLayout();
    void ReposicionaRegistro();
    void MoveOrdem(const char* rotina);
    // The release to expedition; false when a check stopped it.
    bool EnviaExpedicao();

protected:
    friend class TF_AdicionaPedidoRomaneioCarregamento;
    // The loading-sequence variant's constructor.
    TF_AdicionaPedidoRomaneio(rtl::TComponent* AOwner, bool Carregamento);
    const bool carregamento_;

private:
    void Cria();
    std::string Prg() const;
    // The orders of the left grid classified for an add; false ends it.
    struct Classificacao {
        std::vector<double> comuns, dovozeda;
        std::string textoDovozeda;
    };
    void Classifica(Classificacao& c);
    bool ERegistroDovozeda() const;
    bool RegrasDovozedaSemRomaneio(Classificacao& c, std::vector<double>& incluir);
    bool RegrasDovozedaComRomaneio(Classificacao& c);
    bool ValidaDovozedaRomaneioEscolhido();
    void AbrePedidos(bool fimDaCaixa = false);  // the left grid with the order list's criteria
    void AbreRomaneio();  // the right grid on the list, Label4 updated
    int MaiorOrdemCarregamento();
    void RenumeraRomaneio();
    void AtualizaPeso();
    void SemRomaneio();  // the state without a list
    void BotoesRomaneioMostrado();
    // Taking orders off; `todos` for "<<".
    void Remove(bool todos);
    // Whether the list's current order may be taken off: no expedited lots
    // counted for it (over the whole list on the plain screen, so that once
    // any order has some nothing leaves it; per order in the variant).
    bool PodeTirar();
    // "<" and "<<" as the current order's lots allow, within `permitido`;
    // a list without orders keeps them for emptying it.
    void BotoesRemocao(bool permitido);
    void ExcluiRomaneioVazio();
    void Executa(std::initializer_list<const char*> Linhas, const std::vector<std::pair<std::string, rtl::Variant>>& Params);
    // The orders of one ">" or ">>" step taken in turn and included.
    void IncluiLote(const std::vector<double>& Pedidos);
    // The loading order the variant's include step writes, while it runs.
    std::optional<int> ordemInclusao_;
};

extern TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio;

namespace U_Adiciona_Pedido_Romaneio {
// The order list's hand-off: the screen (or its loading-sequence variant)
// limited by Filtro when given, shown modally and released.
void Abre(TF_DigitacaoPedido& Owner, bool Carregamento, const std::string& Filtro);
}  // namespace U_Adiciona_Pedido_Romaneio
