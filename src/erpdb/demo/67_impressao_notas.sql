-- Printing from the invoiced-notes screen: the plant's configured note and
-- duplicata layouts are the customer's own. "&Nota Fiscal" prints the notes
-- on the Vantor form (87_impressao_nota_saida); "&Duplicata" prints the
-- marked notes' duplicatas on Osmira's form (99b_duplicatas_boletos). In homologation
-- (20_documentos_eletronicos) the NF-e text file comes first.
UPDATE KORVA.CONFIG_KORVA SET
  IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_vantor',
  IMPRIME_DUPLICATA = 'ex_impressao_duplicata_osmira';
