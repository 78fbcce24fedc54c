-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_VEN.CONTA_CORRENTE_ENTIDADE ADD (
  ID_HISTORICO_COMISSAO_ENTIDADE  NUMBER,
  SEQUENCIAL_ESPECIE_COMISSAO     NUMBER,
  SEQUENCIAL_TITULO_PAGAR         NUMBER,
  ORIGEM                          VARCHAR2(1)
);
