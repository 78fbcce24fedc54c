-- What the cheque receipt of a settlement records of each cheque: the
-- drawer and his bank, the due dates, the receiving account and company,
-- the species and the CMC-7 line the reader gave.
ALTER TABLE KORVA_FIN.CHEQUE_PRE ADD (
  SEQUENCIAL_COBRANCA        NUMBER,
  CODIGO_EMPENHO             NUMBER,
  CODIGO_TIPO_BAIXA          NUMBER(3),
  CODIGO_BANCO               NUMBER,
  CODIGO_AGENCIA             VARCHAR2(10),
  TIPO_PESSOA                VARCHAR2(1),
  CPF                        VARCHAR2(20),
  VENCIMENTO_ORIGINAL        DATE,
  VENCIMENTO                 DATE,
  DATA_DEVOLUCAO             DATE,
  NUMERO_COBRANCA            NUMBER,
  ACRESCIMO                  NUMBER(15,2),
  DESCONTO                   NUMBER(15,2),
  CODIGO_EMPRESA             NUMBER,
  PORTADOR                   VARCHAR2(100),
  CODIGO_REPRESENTANTE       NUMBER,
  SEQUENCIAL_CONTA_CORRENTE  NUMBER,
  SEQUENCIAL_ESPECIE_TITULO  NUMBER,
  CODIGO_BARRA               VARCHAR2(40)
);
