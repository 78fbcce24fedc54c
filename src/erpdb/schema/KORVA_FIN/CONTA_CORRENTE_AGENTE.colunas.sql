-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIN.CONTA_CORRENTE_AGENTE ADD (
  ID_HISTORICO_CALCULO_COMISSAO  NUMBER
);
