-- The chamber where orders are picked, whose stock is no longer reserved.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  ID_CAMARA_SEPARACAO  NUMBER
);
