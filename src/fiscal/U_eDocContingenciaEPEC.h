#pragma once
// The NF-e issued in EPEC contingency and not yet authorised: the user ticks
// them and the native manager's resolve flow transmits or resolves the
// ticked ones in one batch, its progress copied here.
#include "foundation/C_DetailGrid5.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TLabel;
class TRichEdit;
class TcxButton;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl

class TF_eDocContingenciaEPEC : public TF_DetailGrid5 {
    VCL_CLASS(TF_eDocContingenciaEPEC, TF_DetailGrid5)
public:
    explicit TF_eDocContingenciaEPEC(rtl::TComponent* AOwner);

    db::TQuery* Q_Nota = nullptr;
    db::TDataSource* DS_Nota = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;
    vcl::TSpeedButton* B_Transmitir = nullptr;  // the "&Grava" twin of B_Grava
    vcl::TSpeedButton* b_Resolver = nullptr;
    vcl::TSpeedButton* b_localiza = nullptr;
    vcl::TSpeedButton* b_SelecionarTodos = nullptr;
    vcl::TSpeedButton* b_DesmarcarTodos = nullptr;
    vcl::TSpeedButton* b_InverterSelecao = nullptr;
    vcl::TcxButton* btnExportaRomaneioExcel = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;
    vcl::TLabel* lblTransmQTD = nullptr;
    vcl::TLabel* lblAutorizadosQTD = nullptr;
    vcl::TLabel* lblErrosQTD = nullptr;
    vcl::TRichEdit* RichProgresso = nullptr;

    int vEnviandoSefaz = 0;
    int qtdEnvio = 0;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void Q_NotaAfterOpen(db::TDataSet& DataSet);
    void Q_NotaAfterScroll(db::TDataSet& DataSet);
    // 0 untick, 1 tick, 2 invert.
    void marcar(int modo);
    // The ticked notes in one batch; with regerar their NF-e data rebuilt first.
    void processar(bool regerar);
    void regerarNFe(double id_nota_fiscal);
    void abrirNotas();

private:
    void MostraEnvio();
    void HabilitaEdicao(bool habilitar);
};

extern TF_eDocContingenciaEPEC* F_eDocContingenciaEPEC;
