-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_FIN.PARAMETROS ADD (
  CODIGO_EMPRESA_LOCAL_TIT_PAGAR  NUMBER,
  DIAS_MINIMO_VENCIMENTO          NUMBER,
  ID_PARAMETRO                    NUMBER,
  OCORRENCIA_ADIANTAMENTO         NUMBER,
  SEQUENCIAL_ESPECIE_CHEQUE       NUMBER
);
