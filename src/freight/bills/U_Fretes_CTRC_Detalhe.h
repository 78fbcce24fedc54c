#pragma once
// "Detalhes Fretes": one freight bill of the browse's query, with its
// number and series, parties, cities, vehicle, freight values and taxes,
// the transported goods and the observation.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "vcl/Keys.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TGroupBox;
class TLabel;
class TPageControl;
class TSpeedButton;
class TTabSheet;
}  // namespace vcl
class TF_Fretes_CTRC;
class TF_Frete_CTRC_Nota;
namespace db {
class TDataSet;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TDBGrid;
class TPanel;
}  // namespace vcl

class TF_Fretes_CTRC_Detalhe : public TF_DetailGrid2 {
    VCL_CLASS(TF_Fretes_CTRC_Detalhe, TF_DetailGrid2)
public:
    explicit TF_Fretes_CTRC_Detalhe(rtl::TComponent* AOwner);

    db::TDataSource* DS_Fretes = nullptr;
    db::TQuery* Q_NumeroCTRC = nullptr;
    db::TQuery* Q_PrecoFrete = nullptr;
    db::TQuery* Q_NaturezaOperacaoFrete = nullptr;
    db::TQuery* Q_ProdutosTransportados = nullptr;
    db::TQuery* Q_Parametro_Categoria = nullptr;
    db::TQuery* Q_UnidadeMedida = nullptr;      // fixed list of the unit combo
    db::TQuery* Q_ResponsavelSeguro = nullptr;  // fixed list of the insurer combo

    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* TabSheet1 = nullptr;  // "&CTRC"
    vcl::TTabSheet* TabSheet2 = nullptr;  // "Dados Adicionais"
    vcl::TGroupBox* GroupBox_Mercadoria = nullptr;

    // ---- the transported invoices (U_Fretes_CTRC_Detalhe_Notas.cpp) -------------------
    vcl::TTabSheet* TabSheet3 = nullptr;  // "&Nota Fiscal Transportada"
    vcl::TGroupBox* GroupBox_Notas = nullptr;  // "Dados Notas Fiscais Transportadas"
    vcl::TDBGrid* DBGrid_Notas = nullptr;
    vcl::TPanel* PanelButton = nullptr;
    vcl::TSpeedButton* B_Adiciona = nullptr;
    vcl::TSpeedButton* B_Altera = nullptr;
    vcl::TSpeedButton* B_Exclui = nullptr;
    db::TQuery* Q_FreteCTRCNota = nullptr;  // cached updates through UpdFreteCTRCNota
    db::TUpdateSQL* UpdFreteCTRCNota = nullptr;
    db::TDataSource* DS_Frete_CTRC_Nota = nullptr;
    TF_Frete_CTRC_Nota* F_Nota = nullptr;  // created here, reused for every invoice
    void CriaNotasTransportadas();
    // The bill's invoices read again.
    void AbreNotas();
    void B_AdicionaClick(rtl::TObject* Sender);
    void B_AlteraClick(rtl::TObject* Sender);
    void B_ExcluiClick(rtl::TObject* Sender);
    void Q_FreteCTRCNotaAfterInsert(db::TDataSet& DataSet);
    void Q_FreteCTRCNotaAfterOpen(db::TDataSet& DataSet);
    void Q_FreteCTRCNotaBeforePost(db::TDataSet& DataSet);

    // ---- the lookups (U_Fretes_CTRC_Detalhe_Pesquisas.cpp) -----------------------------
    vcl::TSpeedButton* b_Entidade_Remetente = nullptr;
    vcl::TSpeedButton* b_Entidade_Destinatario = nullptr;
    vcl::TSpeedButton* b_Cidade_Coleta = nullptr;
    vcl::TSpeedButton* b_Cidade_Entrega = nullptr;
    vcl::TSpeedButton* b_Cidade_Veiculo = nullptr;  // plate city
    vcl::TSpeedButton* B_NaturezaCarga = nullptr;
    vcl::TSpeedButton* B_Cidade_Destino = nullptr;  // freight price
    vcl::TSpeedButton* SpeedButton3 = nullptr;      // plate state
    vcl::TSpeedButton* b_veiculo = nullptr;
    vcl::TSpeedButton* b_buscaCFOP = nullptr;
    vcl::TSpeedButton* bPesquisaSituacao = nullptr;
    vcl::TSpeedButton* b_transportadora = nullptr;
    vcl::TSpeedButton* b_Motorista = nullptr;
    vcl::TSpeedButton* SpeedButton6 = nullptr;  // carrier trip
    vcl::TSpeedButton* b_entidadeConsignatario = nullptr;
    void CriaPesquisas();
    void b_Entidade_RemetenteClick(rtl::TObject* Sender);
    void b_Entidade_DestinatarioClick(rtl::TObject* Sender);
    void b_Cidade_VeiculoClick(rtl::TObject* Sender);
    void B_NaturezaCargaClick(rtl::TObject* Sender);
    void B_Cidade_DestinoClick(rtl::TObject* Sender);
    void SpeedButton3Click(rtl::TObject* Sender);
    void b_veiculoClick(rtl::TObject* Sender);
    void b_buscaCFOPClick(rtl::TObject* Sender);
    void bPesquisaSituacaoClick(rtl::TObject* Sender);
    void b_transportadoraClick(rtl::TObject* Sender);
    void b_MotoristaClick(rtl::TObject* Sender);
    void SpeedButton6Click(rtl::TObject* Sender);
    void b_entidadeConsignatarioClick(rtl::TObject* Sender);

    vcl::TDBEdit* DBEdit_Chave = nullptr;
    vcl::TDBEdit* DBEdit1 = nullptr;  // NUMERO_CTRC
    vcl::TDBEdit* DBEdit2 = nullptr;  // SERIE
    vcl::TDBEdit* DedureDBDateTimeEdit1 = nullptr;  // DATA_EMISSAO
    vcl::TDBEdit* DBEdit_Retorno = nullptr;
    vcl::TDBRadioGroup* DBRadioGroup_QuemPaga = nullptr;
    vcl::TDBRadioGroup* DBRadioGroup_TipoPreco = nullptr;
    vcl::TDBEdit* DBNumEdit6 = nullptr;  // sender
    vcl::TLabel* L_NomeRemetente = nullptr;
    vcl::TLabel* L_EnderecoRemetente = nullptr;
    vcl::TLabel* L_CidadeRemetente = nullptr;
    vcl::TLabel* L_UFRemetente = nullptr;
    vcl::TLabel* L_CPFRemetente = nullptr;
    vcl::TLabel* L_InscricaoRemetente = nullptr;
    vcl::TDBEdit* DBNumEdit8 = nullptr;  // recipient
    vcl::TLabel* L_NomeDestinatario = nullptr;
    vcl::TLabel* L_CPFDestinatario = nullptr;
    vcl::TLabel* L_InscricaoDestinatario = nullptr;
    vcl::TDBEdit* DBEdit_EnderecoDest = nullptr;
    vcl::TDBEdit* DBEdit_CidadeDest = nullptr;
    vcl::TDBEdit* DBEdit_UFDest = nullptr;
    vcl::TDBEdit* DBEdit3 = nullptr;  // collection city
    vcl::TLabel* L_CidadeColeta = nullptr;
    vcl::TDBEdit* DBEdit4 = nullptr;  // delivery city
    vcl::TLabel* L_CidadeEntrega = nullptr;
    vcl::TDBEdit* DBNumEdit9 = nullptr;  // cargo nature
    vcl::TLabel* L_NaturezaCarga = nullptr;
    vcl::TDBEdit* DBNumEdit7 = nullptr;  // freight price
    vcl::TLabel* L_ComplementoCidade = nullptr;
    vcl::TLabel* L_ValorTonelada = nullptr;  // "Valor / Tonelada"
    vcl::TDBEdit* DBNumEdit20 = nullptr;  // PESO_FRETE
    vcl::TDBEdit* DBNumEdit11 = nullptr;  // VALOR_SUBTOTAL
    vcl::TDBEdit* DBNumEdit12 = nullptr;  // VALOR_SEC_CAT
    vcl::TDBEdit* DBNumEdit13 = nullptr;  // VALOR_DESPESAS
    vcl::TDBEdit* DBNumEdit14 = nullptr;  // VALOR_PEDAGIO
    vcl::TDBEdit* DBNumEdit19 = nullptr;  // VALOR_OUTROS
    vcl::TDBEdit* DBNumEdit17 = nullptr;  // BASE_CALCULO
    vcl::TDBEdit* DBNumEdit16 = nullptr;  // ALIQUOTA
    vcl::TDBEdit* DBNumEdit15 = nullptr;  // VALOR_ICMS
    vcl::TDBEdit* DBNumEdit18 = nullptr;  // VALOR_TOTAL
    vcl::TDBEdit* DBEdit22 = nullptr;     // SITUACAO_TRIBUTACAO_ICMS
    vcl::TDBEdit* DBNumEdit21 = nullptr;  // ALIQUOTA_REDUCAO
    vcl::TDBEdit* DBEdit23 = nullptr;     // CODIGO_NATUREZA_OPERACAO
    vcl::TDBEdit* DBEdit12 = nullptr;     // CODIGO_VEICULO
    vcl::TLabel* L_Veiculo = nullptr;
    vcl::TDBEdit* DBEdit_Marca = nullptr;
    vcl::TDBEdit* DBEdit_Placa = nullptr;
    vcl::TDBEdit* DBEdit9 = nullptr;  // UF_PLACA_V
    vcl::TDBEdit* DBEdit_Carreta = nullptr;
    vcl::TDBEdit* DBEdit8 = nullptr;  // plate city
    vcl::TLabel* L_CidadePlaca = nullptr;
    vcl::TDBRadioGroup* DBRadioGroup_TipoViagem = nullptr;
    vcl::TDBRadioGroup* DBRadioGroup_TipoServico = nullptr;
    vcl::TDBEdit* DBEdit_Transportadora = nullptr;  // TRANSPORTADORA
    vcl::TLabel* L_Transportadora = nullptr;
    vcl::TDBEdit* DBEdit_Motorista = nullptr;  // CODIGO_MOTORISTA
    vcl::TLabel* L_Motorista = nullptr;
    vcl::TDBEdit* DBEdit_Viagem = nullptr;  // ID_VIAGEM_TRANSPORTADORA
    vcl::TGroupBox* GroupBox_Remetente = nullptr;      // " Remetente "
    vcl::TGroupBox* GroupBox_Destinatario = nullptr;   // " Destinatário "
    vcl::TGroupBox* GroupBox_Consignatario = nullptr;  // "Consignatário"
    vcl::TDBEdit* DBNumEdit_Consignatario = nullptr;   // ID_ENTIDADE_CONSIGNATARIO
    vcl::TLabel* L_NomeConsignatario = nullptr;
    vcl::TDBMemo* DBMemo1 = nullptr;  // OBSERVACAO
    vcl::TSpeedButton* B_InsereObservacao = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;  // conservation text

    double Valor_Frete = 0;
    bool InicForm = false;
    double v_old_id_preco_frete = 0;
    double v_old_natureza_carga = 0;
    double v_new_natureza_carga = 0;

    void FormShow(rtl::TObject* Sender);
    void FormKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBNumEdit6Exit(rtl::TObject* Sender);
    void DBNumEdit8Exit(rtl::TObject* Sender);
    // The parties' rural properties: the "Pr. Rural" boxes, the property
    // fields with their lookups and exits.
    vcl::TDBCheckBox* cb_PropRuralRemetente = nullptr;
    vcl::TDBCheckBox* cb_PropRuralDestinatario = nullptr;
    vcl::TDBEdit* DBEdit_PropriedadeRemetente = nullptr;
    vcl::TDBEdit* DBEdit_PropriedadeDestinatario = nullptr;
    vcl::TSpeedButton* B_PropriedadeRemet = nullptr;
    vcl::TSpeedButton* B_PropriedadeDest = nullptr;
    void CriaPropriedades();
    void cb_PropRuralRemetenteClick(rtl::TObject* Sender);
    void cb_PropRuralDestinatarioClick(rtl::TObject* Sender);
    // The lookup of the properties of the sender's (remetente) or the
    // recipient's entity.
    void EscolhePropriedade(bool remetente);
    void B_PropriedadeRemetClick(rtl::TObject* Sender);
    void B_PropriedadeDestClick(rtl::TObject* Sender);
    void DBEdit_PropriedadeRemetenteExit(rtl::TObject* Sender);
    void DBEdit_PropriedadeDestinatarioExit(rtl::TObject* Sender);
    void DBEdit3Exit(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void DBEdit8Exit(rtl::TObject* Sender);
    void DBEdit9Exit(rtl::TObject* Sender);
    void DBEdit12Exit(rtl::TObject* Sender);
    void DBEdit22Exit(rtl::TObject* Sender);
    void DBEdit_TransportadoraExit(rtl::TObject* Sender);
    void DBNumEdit_ConsignatarioExit(rtl::TObject* Sender);
    void DBEdit_MotoristaExit(rtl::TObject* Sender);
    void DBNumEdit9Exit(rtl::TObject* Sender);
    void DBNumEdit7Enter(rtl::TObject* Sender);
    void DBNumEdit7Exit(rtl::TObject* Sender);
    void DBNumEdit11Enter(rtl::TObject* Sender);
    void DBNumEdit16Exit(rtl::TObject* Sender);
    void DedureDBDateTimeEdit1Exit(rtl::TObject* Sender);
    void B_InsereObservacaoClick(rtl::TObject* Sender);
    void SpeedButton2Click(rtl::TObject* Sender);

    void Frete_Natureza_Operacao(int QuemPaga, const std::string& UF_Remetente, const std::string& UF_Destinatario);
    void Calcula_Total();
    // VALOR_ICMS of the base and rate, to the cent, half a cent up.
    void CalculaIcms();
    void HabilitaBotoesVeiculo(bool habilita);
    // The page holding the field's control made active, the control focused.
    void Foca(const std::string& Campo);

    // At the save of a new bill, inside its transaction: a number this
    // screen proposed that another bill of the company and series has
    // taken since the screen showed it is drawn again, under the numbering
    // lock. A number the clerk typed stays.
    void ConfirmaNumeroProposto(db::TDataSet& DataSet);

    // R(x * 10^n) / 10^n, halves to the even neighbour (n is 2 or 3).
    static double Arredonda(double x, int n);

private:
    bool Escolhe(const std::string& sql, int resultado, int padrao, const char* coluna,
                 vcl::TWinControl* campo = nullptr);
    TF_Fretes_CTRC& Browse() const;
    db::TQuery& Q() const;
    // The next number by `Q_NumeroCTRC` for the browse's company and
    // parameters; 1 when it gives none.
    double ProximoNumero();
    double numero_proposto_ = 0;  // the number shown for the new bill; 0 before any
    double destinatario_gravado_ = 0;
    double propriedade_destinatario_gravada_ = 0;
    double consignatario_gravado_ = 0;
};

extern TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe;
