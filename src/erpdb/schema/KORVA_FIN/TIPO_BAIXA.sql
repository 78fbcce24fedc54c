-- Write-off types of receivable titles; TIPO is the kind letter ("C"
-- pre-dated cheque, "B" bank, "N" cancellation, "F" payroll discount, "D"
-- cash, "V" conversion; "CD" the offset of payables against receivables).
CREATE TABLE KORVA_FIN.TIPO_BAIXA (
  CODIGO_TIPO_BAIXA           NUMBER(3) NOT NULL PRIMARY KEY,
  DESCRICAO                   VARCHAR2(100),
  TIPO                        VARCHAR2(2),
  SEQUENCIAL_CONTA_CORRENTE   NUMBER,
  PERMITE_ALTERAR_CONTA       NUMBER(1),
  CODIGO_HISTORICO_BANCARIO   NUMBER,
  PERMITE_ALTERAR_HISTORICO   NUMBER(1)
);
