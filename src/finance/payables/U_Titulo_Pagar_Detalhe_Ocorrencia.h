#pragma once
// "Detalhes Ocorrências": one occurrence of a payable title, its type and
// the complement the type asks for.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "rtl/Variant.h"

namespace vcl {
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBText;
class TLabel;
class TMaskEdit;
}  // namespace vcl

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    VCL_CLASS(TF_Titulo_Pagar_Detalhe_Ocorrencia, TF_DetailGrid2)
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(rtl::TComponent* AOwner);

    vcl::TDBDateEdit* DedureDBDateTimeEdit1 = nullptr;
    vcl::TDBEdit* DBEdit1 = nullptr;
    vcl::TSpeedButton* b_ocorrencia = nullptr;
    vcl::TDBText* DBText3 = nullptr;
    vcl::TMaskEdit* DedureMaskEdit1 = nullptr;
    vcl::TDBMemo* DBMemo1 = nullptr;

    void FormShow(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void b_ocorrenciaClick(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void DBEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DedureMaskEdit1Change(rtl::TObject* Sender);
};

extern TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia;

namespace U_Titulo_Pagar_Detalhe_Ocorrencia {

// An occurrence type as the dialog and the occurrence rules read it.
struct TipoOcorrencia {
    bool existe = false;
    std::string tipo_complemento;
    std::string descricao;
    std::string campo_modificacao;
    int tem_complemento = 0;
    int atualiza_titulo = 0;
    int permissao = 0;  // 0: the connected user may not record it
};
TipoOcorrencia LeTipo(const rtl::Variant& IdOcorrenciaPagar);

// The type-permission error (an error box, then the silent abort).
[[noreturn]] void ErroPermissao(const std::string& Descricao);

}  // namespace U_Titulo_Pagar_Detalhe_Ocorrencia
