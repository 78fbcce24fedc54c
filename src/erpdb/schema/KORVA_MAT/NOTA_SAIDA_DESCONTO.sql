-- The discounts of an outbound invoice by type (PR promotional, ES special,
-- CO granted, TR exchange, SF SUFRAMA, IC ICMS waived).
CREATE TABLE KORVA_MAT.NOTA_SAIDA_DESCONTO (
  ID_NOTA_SAIDA_DESCONTO  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA   NUMBER NOT NULL,
  TIPO                    VARCHAR2(2),
  VALOR                   NUMBER(15,2),
  PERCENTUAL              NUMBER(7,4)
);
