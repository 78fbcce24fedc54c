-- The payments of a payable title through a bank movement.
CREATE TABLE KORVA_FIN.PAGAMENTO_TITULO (
  SEQUENCIAL_PAGAMENTO_TITULO    NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR        NUMBER NOT NULL,
  SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER,
  ID_TITULO_PAGAR_MODALIDADE     NUMBER,
  DATA                           DATE,
  CODIGO_TIPO_BAIXA              NUMBER(3),
  MOEDA_PAGAMENTO                NUMBER,
  VALOR_BRUTO                    NUMBER(15,2),
  ACRESCIMOS                     NUMBER(15,2),
  DESCONTOS                      NUMBER(15,2),
  VALOR_LIQUIDO                  NUMBER(15,2),
  USUARIO                        VARCHAR2(30),
  DATA_CRIACAO                   DATE
);
