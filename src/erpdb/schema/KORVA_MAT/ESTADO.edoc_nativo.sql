-- The state's code at the tax services (its IBGE number).
ALTER TABLE KORVA_MAT.ESTADO ADD (
  CODIGO_ORGAO_SEFAZ  VARCHAR2(2)
);
