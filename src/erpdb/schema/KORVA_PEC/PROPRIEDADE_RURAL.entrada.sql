-- A rural property's description, breeder and own tax number.
ALTER TABLE KORVA_PEC.PROPRIEDADE_RURAL ADD (
  DESCRICAO         VARCHAR2(100),
  ID_PECUARISTA     NUMBER,
  CNPJ_PROPRIEDADE  VARCHAR2(20)
);
