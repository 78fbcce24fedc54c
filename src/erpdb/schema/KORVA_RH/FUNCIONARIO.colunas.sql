-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_RH.FUNCIONARIO ADD (
  ALTERAR_TITULO             NUMBER(1),
  CANCELAR_LIQUIDACAO        NUMBER(1),
  ID_MOTORISTA_TRAFEGUS      NUMBER,
  VISUALIZAR_TITULO_PAGAR    NUMBER(1),
  VISUALIZAR_TITULO_RECEBER  NUMBER(1)
);
