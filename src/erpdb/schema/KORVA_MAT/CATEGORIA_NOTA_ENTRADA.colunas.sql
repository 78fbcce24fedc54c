-- Columns of the plant's table that the module's statements name beside
-- those its subjects added, with the types their use implies.
ALTER TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA ADD (
  ATIVA                           NUMBER(1),
  DEVOLUCAO                       NUMBER(1),
  EXIGE_ORDEM_COMPRA_ANIMAIS      NUMBER(1),
  FRETE                           NUMBER(1),
  IMPORTACAO                      NUMBER(1),
  IMPRIME_NOTA_DEVOLUCAO          NUMBER(1),
  INFORMAR_QTDE_AUX_MOV_ESTOQUE   NUMBER(1),
  NOTA_COMPLEMENTO                NUMBER(1),
  OBJETO_CUSTO_ITEM_NOTA_ENTRADA  NUMBER(1),
  OBRIGATORIO_ORDEM_COMPRA        NUMBER(1),
  RESSARCIMENTO_ST                NUMBER(1),
  SEQUENCIAL_ESPECIE_TITULO       NUMBER,
  UTILIZA_DESPESA_VIAGEM          NUMBER(1),
  CREDITA_IPI                     NUMBER(1),
  CREDITA_ICMS                    NUMBER(1)
);
