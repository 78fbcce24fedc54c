#include "finance/slips/gbBoleto104.h"

#include "rtl/Files.h"
#include "rtl/IniFile.h"

TBoleto104::TBoleto104() : TFormBoleto(slips_detail::TModeloBoleto::Caixa) {
    SetName("Boleto104");
    Logo(QRBandComprovanteEntrega, "imgNomeBancoEntrega", "104");
    Logo(QRSubDetail1, "imgNomeBanco", "104");
    Logo(QRFichaRegistro, "imgNomeBanco2", "104");
    Logo(bandDetalhe, "imgNomeBanco3", "104");
    // Caixa's published service numbers; boletos.ini beside the program may
    // replace a line should the bank change one before a new release.
    rtl::TIniFile ini(rtl::ApplicationDir() + "boletos.ini");
    auto* sac = new rpt::TQRMemo(this);
    sac->SetName("txtSAC");
    sac->SetBand(QRSubDetail1);
    sac->Left = 0;
    sac->Top = 346;
    sac->Width = 718;
    sac->Height = 36;
    sac->Stretch = false;
    sac->WordWrap = true;
    sac->Alignment = vcl::taCenter;
    sac->Font = Font;
    sac->Font.SetHeight(-9);
    sac->Lines.Add(ini.ReadString("Caixa", "SAC", "SAC CAIXA: 0800 726 0101"));
    sac->Lines.Add(ini.ReadString("Caixa", "Deficiente", "Pessoas com deficiência auditiva ou de fala: 0800 726 2492"));
    sac->Lines.Add(ini.ReadString("Caixa", "Ouvidoria", "Ouvidoria: 0800 725 7474 - caixa.gov.br"));
    LigarBandDetalhe();
}

