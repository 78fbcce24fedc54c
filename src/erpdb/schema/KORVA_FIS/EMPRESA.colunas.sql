-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  CODIGO_HISTORICO_RECEBIMENTO   NUMBER,
  CODIGO_INDICE                  NUMBER,
  EXIGE_BENEFICIO_FISCAL_ICMS    NUMBER(1),
  NAO_ENVIAR_TRANSP_OP_INTERMUN  NUMBER(1)
);
