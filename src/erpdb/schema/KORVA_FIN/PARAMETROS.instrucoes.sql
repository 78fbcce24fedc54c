-- The highest instruction code the instructions screen offers, and the
-- instructions a return of goods gives to titles of electronic or
-- deposit collection.
ALTER TABLE KORVA_FIN.PARAMETROS ADD (
  CODIGO_INSTRUCAO_COBRANCA      NUMBER,
  INSTRUCAO_PARCIAL_DEPOSITO     NUMBER,
  INSTRUCAO_INTEGRAL_DEPOSITO    NUMBER,
  CLASSIFICACAO_COM_ENVIO        NUMBER,
  DEVOLUCAO_OUTRA_VENDA_C_ENVIO  NUMBER
);
