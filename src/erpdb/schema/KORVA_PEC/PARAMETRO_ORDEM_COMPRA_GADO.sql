-- Whether the company requires ICMS payment slips on cattle purchase orders.
CREATE TABLE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (
  CODIGO_EMPRESA             NUMBER NOT NULL PRIMARY KEY,
  EXIGE_GUIA_RECOLHIMENTO    NUMBER(1)
);
