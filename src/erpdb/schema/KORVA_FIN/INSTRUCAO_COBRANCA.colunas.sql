-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIN.INSTRUCAO_COBRANCA ADD (
  COMPLEMENTO             NUMBER(1),
  DATA                    DATE,
  NECESSITA_APROVACAO     NUMBER(1),
  OBSERVACAO              VARCHAR2(4000),
  VISIVEL_TITULO_RECEBER  NUMBER(1)
);
