-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_NFE.PARAMETROS ADD (
  NOME_RESP_TECNICO  VARCHAR2(60)
);
