/*
 * Lets the user choose between editing the freight bills of a loading list and generating them.
 * The constructor builds the radio group and the query; SpeedButton2Click reads the choice and
 * either hands over to F_Nota_Faturada or opens the freight browse. F_Nota_Faturada supplies the
 * loading list, the fallback company and the generation itself, so that form must exist before the
 * button is clicked.
 */
#include "billing/U_Nota_Faturada_CTRC.h"

#include "billing/U_nota_faturada.h"
#include "billing/detail/Campos.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Fretes.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Nota_Faturada_CTRC* F_Nota_Faturada_CTRC = nullptr;

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(rtl::TComponent* AOwner) : TFilter5(AOwner) {
    using namespace vcl;
    SetName("F_Nota_Faturada_CTRC");
    SetCaption("Opções");
    Width = 260;
    Height = 150;
    Position = poScreenCenter;
    ClearOnFree(F_Nota_Faturada_CTRC);

    RadioGroup1 = Make<TRadioGroup>(this, this, "RadioGroup1").Bounds(16, 40, 220, 64);
    RadioGroup1->Items.Add("Editar CTRC");
    RadioGroup1->Items.Add("Gerar CTRC");
    RadioGroup1->SetItemIndex(0);
    // The (+) keeps a freight bill that has no trip, with a null closing date. The order by issue
    // date puts the earliest bill on the first row, which SpeedButton2Click relies on.
    Q_FreteCTRC = billing_detail::ConsultaNomeada(
        this, "Q_FreteCTRC",
        {"SELECT /*PRG# 8372*/ F.ID_FRETE_CTRC, F.SITUACAO, F.NUMERO_CTRC, F.CODIGO_EMPRESA, F.DATA_EMISSAO,",
         "       V.DATA_FECHAMENTO_FRETE",
         "  FROM KORVA_PEC.FRETE_CTRC F, KORVA_VEN.VIAGEM_TRANSPORTADORA V",
         " WHERE V.ID_VIAGEM_TRANSPORTADORA(+) = F.ID_VIAGEM_TRANSPORTADORA",
         "   AND F.SEQUENCIAL_NOTA_SAIDA IN (SELECT N.SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA N",
         "                                    WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)",
         " ORDER BY F.DATA_EMISSAO, F.ID_FRETE_CTRC"});

    SpeedButton2->OnClick = rtl::Bind(this, &TF_Nota_Faturada_CTRC::SpeedButton2Click);
}

// "Gerar CTRC" opens the freight generation; "Editar CTRC" the freight
// bills browse on the list's bills, from the first bill's company and day to
// the server's today.
void TF_Nota_Faturada_CTRC::SpeedButton2Click(rtl::TObject* Sender) {
    TFilter5::SpeedButton2Click(Sender);
    // Index 0 is "Editar CTRC" by the order of the Items.Add calls, so swapping those would swap
    // the two actions.
    if (RadioGroup1->ItemIndex() != 0) {
        F_Nota_Faturada->AbreGerarFrete();
        return;
    }
    const double romaneio = F_Nota_Faturada->RomaneioAtual();
    Q_FreteCTRC->Close();
    Q_FreteCTRC->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_FreteCTRC->Open();
    const rtl::TDateTime hoje = rtl::DateOf(U_KORVA::RetornaDataServidor());
    // A list without bills opens on the notes' company and today.
    const bool vazio = Q_FreteCTRC->IsEmpty();
    const double empresa = vazio ? F_Nota_Faturada->EmpresaAtual() : Q_FreteCTRC->FieldByName("CODIGO_EMPRESA").AsFloat();
    // The query still rests on its first row: bills issued on 3 and 5 May give 3 May, without the
    // time, as the start.
    const rtl::TDateTime inicio =
        vazio ? hoje : rtl::DateOf(Q_FreteCTRC->FieldByName("DATA_EMISSAO").AsDateTime());
    Aberturas::Abre<Aberturas::TF_Fretes_CTRC_Romaneio>(romaneio, empresa, inicio, hoje);
}
