-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIN.INSTRUCAO_TITULO ADD (
  DATA_CRIACAO  DATE,
  USUARIO       VARCHAR2(30)
);
