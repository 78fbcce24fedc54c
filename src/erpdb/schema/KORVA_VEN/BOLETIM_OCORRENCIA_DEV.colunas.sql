-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV ADD (
  SITUACAO                 VARCHAR2(1)
);
