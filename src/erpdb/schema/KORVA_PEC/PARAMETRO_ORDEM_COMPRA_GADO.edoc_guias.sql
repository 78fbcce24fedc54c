-- Whether the company's cattle purchase orders carry their ICMS payment slips.
ALTER TABLE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO ADD (
  INFORMAR_GUIA_RECOLHIMENTO  NUMBER(1)
);
