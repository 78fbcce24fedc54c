-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIS.MDFE ADD (
  ARQUIVO_TX2  CLOB
);
