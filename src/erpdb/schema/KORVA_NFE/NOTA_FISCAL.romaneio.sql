-- The document's model, species and series.
ALTER TABLE KORVA_NFE.NOTA_FISCAL ADD (
  MODELO   VARCHAR2(2),
  ESPECIE  VARCHAR2(10)
);
