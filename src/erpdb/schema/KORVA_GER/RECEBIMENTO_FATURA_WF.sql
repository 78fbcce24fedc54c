-- Invoice settlements of receivable titles waiting in the approval
-- workflow (SITUACAO "P" pending).
CREATE TABLE KORVA_GER.RECEBIMENTO_FATURA_WF (
  ID_RECEBIMENTO_FATURA_WF     NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_RECEBER    NUMBER NOT NULL,
  CODIGO_TIPO_BAIXA            NUMBER(3),
  VALOR_BRUTO                  NUMBER(15,2),
  VALOR_LIQUIDO                NUMBER(15,2),
  ACRESCIMO1                   NUMBER(15,2),
  ACRESCIMO2                   NUMBER(15,2),
  DESCONTO1                    NUMBER(15,2),
  DESCONTO2                    NUMBER(15,2),
  DATA                         DATE,
  OBSERVACAO                   VARCHAR2(4000),
  VALOR_COTACAO                NUMBER(15,6),
  NUMERO_COMPROVANTE_RETENCAO  VARCHAR2(50),
  DATA_PAGAMENTO               DATE,
  NUMERO_FATURA                VARCHAR2(30),
  SITUACAO                     VARCHAR2(1)
);
