-- The earlier note an inbound note complements.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD (
  NOTA_COMPLEMENTO   NUMBER,
  SERIE_COMPLEMENTO  VARCHAR2(3),
  MODELO             VARCHAR2(2)
);
