-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIS.MODELO_DOCUMENTO_EFD ADD (
  ESPECIE_PADRAO  VARCHAR2(10),
  FORMATO_SERIE   VARCHAR2(10),
  SERIE_PADRAO    VARCHAR2(3)
);
